/*
 * Applies one sort index to a drag object and everything drawn with it. SetSortOrderAndZDepth
 * picks the sorting layer, then gives the main renderer, the depth, the subrenderers, the direct
 * children and the sorting group an order derived from that index. ResetSort returns the main
 * renderer to its initial layer and order.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drag/DragObjectBase.h"

namespace neatly {

namespace {
const char* SortingLayerName(DragObjectBase::SortingLayer layer) {
  switch (layer) {
    case DragObjectBase::SortingLayer::Default:
      return "Default";
    case DragObjectBase::SortingLayer::Foreground:
      return "Foreground";
    case DragObjectBase::SortingLayer::Background:
      return "Background";
    // SetSortOrderAndZDepth tests for None before it asks for a name.
    case DragObjectBase::SortingLayer::None:
      break;
  }
  return "";
}
}  // namespace

void DragObjectBase::SetSortOrderAndZDepth(int32_t sortIndex) {
  // DontModifySortingOrder blocks sorting unless SendBackOnDrop is set as well.
  if (!renderer || (DontModifySortingOrder && !SendBackOnDrop)) return;
  // The sendToSort layer applies once the object is out of the hand; while held it uses its
  // initial layer.
  const std::string layerName =
      !isBeingHeld && sendToSort != SortingLayer::None ? SortingLayerName(sendToSort) : initialSortingLayer;
  int layer = engine::SortingLayer::NameToID(layerName);
  // An unknown layer name leaves the renderer on the layer it has now.
  if (!engine::SortingLayer::IsValid(layer)) layer = renderer->sortingLayerID();

  Helpers::SetRendererSortOrder(renderer.Get(), sortIndex, layer);
  engine::Vector3 p = transform().position();
  // Depth mirrors the order: sort index 12 puts the object at z = -12.
  transform().SetPosition({p.x, p.y, -static_cast<float>(sortIndex)});

  for (size_t i = 0; i < subrenderers.size(); i++) {
    engine::SpriteRenderer* sub = subrenderers[i].Get();
    if (!sub || !TrySortSubrenderer(sub)) continue;
    // The step comes from the position in the list, so a null or refused entry leaves a gap. With
    // sortIndex 10 the third subrenderer gets 13 in front or 7 behind.
    int step = static_cast<int>(i) + 1;
    int order = subrendererSortDirection == SortDirection::Infront ? sortIndex + step : sortIndex - step;
    Helpers::SetRendererSortOrder(sub, order, layer);
  }
  // Runs after the subrenderers, so a direct child that is also listed there ends at sortIndex +
  // 1.
  if (childrenAppearAbove)
    for (engine::Transform* child : transform().children())
      if (auto* sprite = child->gameObject().GetComponent<engine::SpriteRenderer>())
        Helpers::SetRendererSortOrder(sprite, sortIndex + 1, layer);
  if (auto* group = gameObject().GetComponent<engine::SortingGroup>())
    Helpers::SetSortingGroupSortOrder(group, sortIndex, layer);
}

// Accepts every subrenderer; a false result makes SetSortOrderAndZDepth leave that one as it is.
bool DragObjectBase::TrySortSubrenderer(engine::SpriteRenderer* subrenderer) {
  (void)subrenderer;
  return true;
}

// Restores the main renderer alone; depth, subrenderers, children and sorting group keep their
// values.
void DragObjectBase::ResetSort() {
  if (!renderer) return;
  int layer = engine::SortingLayer::NameToID(initialSortingLayer);
  if (!engine::SortingLayer::IsValid(layer)) layer = renderer->sortingLayerID();
  Helpers::SetRendererSortOrder(renderer.Get(), initialSortOrder, layer);
}

}  // namespace neatly
