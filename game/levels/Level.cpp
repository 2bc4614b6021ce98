/*
 * Keeps the state of a loaded level and decides when it is won. Init prepares the randomizer, the
 * interludes and the box skin, while objects and controllers join through the setup and register
 * calls. A solved controller leads to CheckWinCondition, which works out the solution id and locks
 * input; InterludesCompleted and LevelCompleted serve the completion that follows. Hints use the
 * same object list and send an unplaced object to a target named by itself or by a controller.
 */
#include "game/levels/Level.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventData.h"
#include "game/levels/Interlude.h"
#include "game/levels/LevelObject.h"
#include "game/levels/LevelRandomizer.h"
#include "game/levels/ObjectController.h"
#include "game/persistence/GameDataManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(Level)

void Level::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("allLevelObjects", allLevelObjects);
  v("CollisionGridCellSize", CollisionGridCellSize);
  v("m_boxSprite", m_boxSprite);
  v("skinBoxSkins", skinBoxSkins);
  v("skinBoxSize", skinBoxSize);
  v("skinBoxPos", skinBoxPos);
}

void Level::Init(int32_t randomSeed) {
  m_randomizer = gameObject().GetComponent<LevelRandomizer>();
  // A negative seed means no randomizing, while 0 is a valid seed.
  IsRandomized = m_randomizer && randomSeed >= 0;
  interludes.clear();
  for (Interlude* i : gameObject().GetComponentsInChildren<Interlude>()) interludes.emplace_back(i);
  // Both lists are emptied even when no seed is given, so on a level with a randomizer, objects
  // and controllers registered before Init are lost.
  if (m_randomizer) {
    allLevelObjects.clear();
    objectControllers.clear();
    m_randomizer->SetEnabled(IsRandomized);
    if (IsRandomized) m_randomizer->RandomizeLevel(randomSeed, 0);
  }
  ApplyBoxSkin();
}

void Level::ApplyBoxSkin() {
  int32_t boxId =
      GameDataManager::Instance ? GameDataManager::Instance->storageGameData.curSelectBoxId : -1000;
  engine::Log::Info("boxId:" + std::to_string(boxId));
  if (!m_boxSprite) return;
  engine::GameObject& box = m_boxSprite->gameObject();
  // Skin ids start at 1000: id 1002 gives k = 2, the third entry. The three skin lists run in
  // parallel, so k must fit the shortest; an id out of range hides the box.
  int32_t k = boxId - 1000;
  bool valid = boxId != -1000 && k >= 0 && k < static_cast<int32_t>(skinBoxSkins.size()) &&
               k < static_cast<int32_t>(skinBoxSize.size()) && k < static_cast<int32_t>(skinBoxPos.size());
  if (!valid) {
    box.SetActive(false);
    return;
  }
  box.SetActive(true);
  m_boxSprite->SetSprite(skinBoxSkins[k]);
  m_boxSprite->SetSize(skinBoxSize[k]);
  box.transform().SetPosition({skinBoxPos[k].x, skinBoxPos[k].y + 0.23f, 0.0f});
}

void Level::SetupLevelObjects(const std::vector<LevelObject*>& objects, bool clear, bool sortObjects) {
  if (clear) {
    allLevelObjects.clear();
    m_levelObjectIndex = 0;
  }
  for (LevelObject* o : objects) {
    if (!o) continue;
    engine::Ref<LevelObject> ref(o);
    if (std::find(allLevelObjects.begin(), allLevelObjects.end(), ref) != allLevelObjects.end()) continue;
    allLevelObjects.push_back(ref);
    // Local z is the negated index: 0, -1, -2 and so on. The index also counts unsorted objects
    // and carries over between calls unless cleared, so a sorted object after two unsorted ones
    // gets -2. Duplicates were skipped above and use up no index.
    if (sortObjects) {
      engine::Vector3 p = o->transform().localPosition();
      o->transform().SetLocalPosition({p.x, p.y, -static_cast<float>(m_levelObjectIndex)});
    }
    m_levelObjectIndex++;
  }
}

void Level::RegisterObjectController(ObjectController* controller) {
  // Order matters: without controller sets, GetSolutionId builds the id from the first controller
  // in this list.
  engine::Ref<ObjectController> ref(controller);
  if (std::find(objectControllers.begin(), objectControllers.end(), ref) == objectControllers.end())
    objectControllers.push_back(ref);
}

bool Level::CheckWinCondition(const GameEventData& data) {
  ObjectController* c = data.ObjectController.Get();
  if (!c || !c->transform().IsChildOf(&transform())) return false;
  solvedSolutionId = GetSolutionId(c);
  // conditionMet lets this return true once, so LevelInterface announces the win a single time.
  // The solution id above is stored even when dependencies are still open.
  if (conditionMet || !c->AreDependenciesSolved()) return false;
  interactable = false;
  conditionMet = true;
  return true;
}

std::string Level::GetSolutionId(ObjectController* solved) {
  if (!solvedSolutionId.empty()) return solvedSolutionId;
  if (auto* sets = gameObject().GetComponent<ObjectControllerSet>()) {
    std::string result;
    for (const ControllerSet& set : sets->sets) {
      bool contains = std::any_of(set.controllers.begin(), set.controllers.end(),
                                  [&](const auto& c) { return c.Get() == solved; });
      if (!contains) continue;
      // One missing or unsolved member of a set that holds the controller makes the whole answer
      // empty. When several such sets are solved, the last one gives the id.
      for (const auto& c : set.controllers)
        if (!c || !c->IsSolved) return "";
      ObjectController* first = set.controllers.front().Get();
      std::string prefix = set.Alias;
      // Without an alias, a first controller on the object "Left Drawer" with SolutionId 2 gives
      // "Left-Drawer_2".
      if (prefix.empty()) {
        prefix = first->gameObject().GetName();
        std::replace(prefix.begin(), prefix.end(), ' ', '-');
      }
      result = prefix + "_" + std::to_string(first->SolutionId);
    }
    return result;
  }
  for (const auto& c : objectControllers)
    if (!c || !c->IsSolved) return "";
  // The loop above passes on an empty list, and front() below needs an element.
  if (objectControllers.empty()) return "";
  ObjectController* first = objectControllers.front().Get();
  return std::string(first->TypeName()) + "_" + std::to_string(first->SolutionId);
}

bool Level::InterludesCompleted() const {
  for (const auto& i : interludes)
    if (i && !i->Bypass && i->gameObject().activeInHierarchy() && !i->eventDidComplete) return false;
  return true;
}

void Level::LevelCompleted() {
  m_levelComplete = true;
  for (const auto& o : allLevelObjects)
    if (o && !o->keepAlive) o->SetEnabled(false);
}

void Level::SetLevelHintTaken() {
  unPlaceLevelObjects.clear();
  for (const auto& o : allLevelObjects)
    if (o && !o->placed) unPlaceLevelObjects.push_back(o);
  if (unPlaceLevelObjects.empty()) return;
  // The player paid for this hint: it goes to an object that has somewhere to show, not to one that
  // would leave the hint doing nothing (a drawer still shut, a container with its lid down).
  // Positions are read as they are found: a controller may show every object with one marker.
  std::vector<std::pair<LevelObject*, engine::Vector3>> candidates;
  for (const auto& o : unPlaceLevelObjects)
    if (engine::Transform* target = HintTargetOf(*o)) candidates.emplace_back(o.Get(), target->position());
  if (candidates.empty()) return;
  int32_t index = engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
  LevelObject* picked = candidates[index].first;
  // The target position was copied above, so the move ends where the target stood then, and
  // HintShown runs on arrival.
  m_hintTweenId = engine::Tween::Move(picked->transform(), candidates[index].second, 0.75f)
                      .SetEase(engine::Ease::EaseInOutSine)
                      .OnComplete([shown = engine::Ref<LevelObject>(picked)] {
                        if (shown) shown->HintShown();
                      });
}

bool Level::HasHintToShow() {
  // Applies the same test as SetLevelHintTaken, so true means that a hint taken now would find a
  // candidate.
  for (const auto& o : allLevelObjects)
    if (o && !o->placed && HintTargetOf(*o)) return true;
  return false;
}

engine::Transform* Level::HintTargetOf(LevelObject& object) {
  if (engine::Transform* own = object.GetHintTarget()) return own;
  for (const auto& c : objectControllers)
    if (c)
      if (engine::Transform* target = c->HintTarget(object)) return target;
  return nullptr;
}

void Level::SetGameState(bool state) {
  for (const auto& o : allLevelObjects)
    if (o)
      if (auto* polygon = o->gameObject().GetComponent<engine::PolygonCollider2D>())
        polygon->SetEnabled(state);
}

int32_t Level::RandomSeed() const {
  // Init reads -1, like other negative seeds, as a request not to randomize.
  return m_randomizer ? m_randomizer->RandomSeed : -1;
}

}  // namespace neatly
