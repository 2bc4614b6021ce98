// Helpers: sorting layers, sorting orders and the sorting groups that decide them.
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingGroup.h"
#include "game/core/Helpers.h"

namespace neatly {

// Returns the position in the engine's layer list, which GetPrioritySortingGroup compares as a
// priority, or -1 for an unknown name. The list is fetched on first use and then kept, so later
// changes to the layers do not show while the cache is filled.
int Helpers::SortingLayerId(const std::string& layerName) {
  if (!m_cachedSortingLayers) m_cachedSortingLayers = engine::SortingLayer::layers();
  const std::vector<engine::SortingLayer>& layers = *m_cachedSortingLayers;
  for (size_t i = 0; i < layers.size(); i++)
    if (layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

void Helpers::SetRendererSortOrder(engine::Renderer2D* renderer, int order) {
  if (renderer && renderer->sortingOrder() != order) renderer->SetSortingOrder(order);
}

// Layer and order are each written only when they differ, which spares the renderer needless
// changes. The layer is compared with sortingLayerID, so it must be a value of that kind.
void Helpers::SetRendererSortOrder(engine::Renderer2D* renderer, int order, int layer) {
  if (!renderer) return;
  if (renderer->sortingLayerID() != layer) renderer->SetSortingLayerID(layer);
  if (renderer->sortingOrder() != order) renderer->SetSortingOrder(order);
}

void Helpers::SetSortingGroupSortOrder(engine::SortingGroup* group, int order) {
  if (group && group->sortingOrder() != order) group->SetSortingOrder(order);
}

void Helpers::SetSortingGroupSortOrder(engine::SortingGroup* group, int order, int layer) {
  if (!group) return;
  if (group->sortingLayerID() != layer) group->SetSortingLayerID(layer);
  if (group->sortingOrder() != order) group->SetSortingOrder(order);
}

// Picks the group on the highest sorting layer among the object and its parents, or among the
// parents alone with excludeSelf. The comparison is strict, so of several groups on the same layer
// the first in the list wins.
engine::SortingGroup* Helpers::GetPrioritySortingGroup(const engine::GameObject* objToTest,
                                                       bool excludeSelf) {
  if (!objToTest) return nullptr;
  std::vector<engine::SortingGroup*> groups = excludeSelf
                                                  ? FindComponentsInParents<engine::SortingGroup>(objToTest)
                                                  : objToTest->GetComponentsInParent<engine::SortingGroup>();
  engine::SortingGroup* best = nullptr;
  // The start value lies below the -1 of an unknown layer, so a group on such a layer can still be
  // chosen when there is nothing better.
  int bestId = -999999;
  for (engine::SortingGroup* group : groups) {
    int id = SortingLayerId(group->sortingLayerName());
    if (id > bestId) {
      bestId = id;
      best = group;
    }
  }
  return best;
}

// Which sorting groups decide the draw order of two objects: below their lowest common ancestor, the
// outermost group on each side. Objects of different hierarchies meet at the scene itself, so each side
// gets its outermost group of all.
std::map<std::string, engine::SortingGroup*> Helpers::GetRelativeSortingGroups(engine::Transform* objA,
                                                                               engine::Transform* objB) {
  engine::SortingGroup* groupA =
      objA ? objA->gameObject().GetComponentInParent<engine::SortingGroup>() : nullptr;
  engine::SortingGroup* groupB =
      objB ? objB->gameObject().GetComponentInParent<engine::SortingGroup>() : nullptr;
  // With a group on one side only there is nothing to weigh up, so the nearest groups are returned
  // as found, null included.
  if (!groupA || !groupB) return {{"A", groupA}, {"B", groupB}};

  std::vector<engine::Transform*> chainA{objA}, chainB{objB};
  engine::Transform* a = objA;
  engine::Transform* b = objB;
  auto contains = [](const std::vector<engine::Transform*>& chain, const engine::Transform* t) {
    return std::find(chain.begin(), chain.end(), t) != chain.end();
  };
  // Each walker appends its parent, an empty one too; once both ran out, the empty entries meet.
  while (!contains(chainA, b) && !contains(chainB, a)) {
    // Both sides climb one parent per round. Take A under P under R, and B directly under R: after
    // round one the chains are A, P and B, R; after round two A, P, R and B, R, null. Now R is in
    // both, and the loop ends.
    if (a) {
      a = a->parent();
      chainA.push_back(a);
    }
    if (b) {
      b = b->parent();
      chainB.push_back(b);
    }
  }
  engine::Transform* common = nullptr;
  // chainA runs from the object upwards, so the first shared entry is the lowest common ancestor.
  // For separate hierarchies the only shared entry is the null at the end, and common stays null.
  for (engine::Transform* t : chainA)
    if (contains(chainB, t)) {
      common = t;
      break;
    }

  std::vector<engine::SortingGroup*> groups;
  if (common) {
    groups = common->gameObject().GetComponentsInChildren<engine::SortingGroup>();
  } else {
    groups = objA->gameObject().scene().FindObjectsOfType<engine::SortingGroup>();
  }
  std::vector<engine::Transform*> groupTransforms;
  groupTransforms.reserve(groups.size());
  for (engine::SortingGroup* g : groups) groupTransforms.push_back(&g->transform());

  // A chain may have climbed past the common ancestor or end in null. Intersecting it with the
  // transforms of the collected groups removes both kinds of entry.
  std::vector<engine::Transform*> sharedA = GetSharedTransformsExcluding(objB, chainA, groupTransforms);
  std::vector<engine::Transform*> sharedB = GetSharedTransformsExcluding(objA, chainB, groupTransforms);
  // The intersection keeps the upward order of the chain, so its last entry is the outermost group
  // on that side.
  groupA = sharedA.empty() ? nullptr : sharedA.back()->gameObject().GetComponent<engine::SortingGroup>();
  groupB = sharedB.empty() ? nullptr : sharedB.back()->gameObject().GetComponent<engine::SortingGroup>();
  return {{"A", groupA}, {"B", groupB}};
}

// Keeps the order of the first list and drops repeats, so erasing a single match is enough to
// remove the excluded transform. The exclusion matters when one object is an ancestor of the other
// and so appears in its chain.
std::vector<engine::Transform*> Helpers::GetSharedTransformsExcluding(
    const engine::Transform* excluded, const std::vector<engine::Transform*>& first,
    const std::vector<engine::Transform*>& second) {
  std::vector<engine::Transform*> shared;
  for (engine::Transform* t : first) {
    if (std::find(second.begin(), second.end(), t) == second.end()) continue;
    if (std::find(shared.begin(), shared.end(), t) != shared.end()) continue;
    shared.push_back(t);
  }
  auto it = std::find(shared.begin(), shared.end(), excluded);
  if (it != shared.end()) shared.erase(it);
  return shared;
}

}  // namespace neatly
