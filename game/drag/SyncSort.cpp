/*
 * Copies the sorting order and layer of a followed object onto this one on each Update. Start
 * picks the source and the target and records the target's own order as a base. On both sides a
 * sorting group is preferred to a sprite renderer, and the base plus an authored offset is added
 * to the source's order.
 */
#include "game/drag/SyncSort.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(SyncSort)

void SyncSort::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("syncToObject", syncToObject);
  v("sortingGroupToSync", sortingGroupToSync);
  v("searchParentSortingGroups", searchParentSortingGroups);
  v("rendererToSync", rendererToSync);
  v("searchParentRenderers", searchParentRenderers);
  v("syncSortOrder", syncSortOrder);
  v("syncSortLayer", syncSortLayer);
  v("sortOffset", sortOffset);
}

void SyncSort::Start() {
  if (!sortingGroupToSync) sortingGroupToSync = gameObject().GetComponent<engine::SortingGroup>();
  if (!rendererToSync) rendererToSync = gameObject().GetComponent<engine::SpriteRenderer>();
  // Looked up only at start, so a later change of syncToObject has no effect. Without a followed
  // object both sources stay empty and Update changes nothing.
  if (engine::GameObject* followed = syncToObject.Get()) {
    m_syncSortingGroup = searchParentSortingGroups
                             ? followed->GetComponentInParent<engine::SortingGroup>(true)
                             : followed->GetComponent<engine::SortingGroup>();
    m_syncSpriteRenderer = searchParentRenderers
                               ? followed->GetComponentInParent<engine::SpriteRenderer>(true)
                               : followed->GetComponent<engine::SpriteRenderer>();
  }
  if (sortingGroupToSync)
    m_initialSortOrder = sortingGroupToSync->sortingOrder();
  else if (rendererToSync)
    m_initialSortOrder = rendererToSync->sortingOrder();
  else
    m_initialSortOrder = 0;
}

void SyncSort::Update() {
  engine::SortingGroup* group = m_syncSortingGroup.Get();
  engine::SpriteRenderer* renderer = m_syncSpriteRenderer.Get();
  if (syncSortOrder && (group || renderer)) {
    // A source order of 10, a recorded order of 2 and an offset of 1 give 13. The recorded order
    // is added rather than the current one, so repeated updates do not pile up.
    int order = (group ? group->sortingOrder() : renderer->sortingOrder()) + m_initialSortOrder + sortOffset;
    if (sortingGroupToSync)
      sortingGroupToSync->SetSortingOrder(order);
    else if (rendererToSync)
      rendererToSync->SetSortingOrder(order);
  }
  if (syncSortLayer && (group || renderer)) {
    std::string layer = group ? group->sortingLayerName() : renderer->sortingLayerName();
    // An empty layer name leaves the target's layer as it is.
    if (layer.empty()) return;
    if (sortingGroupToSync)
      sortingGroupToSync->SetSortingLayerName(layer);
    else if (rendererToSync)
      rendererToSync->SetSortingLayerName(layer);
  }
}

}  // namespace neatly
