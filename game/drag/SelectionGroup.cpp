/*
 * Picks a level object from an ordered group, relative to the member nearest the pointer. Each
 * request first reorders the member list in place, by x, by y or from the rows of a grid, then
 * finds the nearest member and returns it or its neighbour. A step past either end wraps round or
 * passes to the first connected group whose condition fits. That group answers with its own member
 * nearest the pointer, so one request crosses at most one group boundary.
 */
#include "game/drag/SelectionGroup.h"

#include <algorithm>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/drag/GameController.h"
#include "game/levels/LevelObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(SelectionGroup)

namespace {

engine::Vector2 WorldXY(const LevelObject& obj) {
  engine::Vector3 p = obj.transform().position();
  return {p.x, p.y};
}

}  // namespace

void SelectionGroup::ConnectedGroup::Reflect(engine::FieldVisitor& v) {
  v("group", group);
  v("condition", condition);
}

void SelectionGroup::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("GroupObjects", GroupObjects);
  v("ConnectedGroups", ConnectedGroups);
  v("selectionType", selectionType);
  v("selectionGrid", selectionGrid);
  v("iterateOnly", iterateOnly);
  v("allowSelectionWrap", allowSelectionWrap);
}

void SelectionGroup::Start() {
  if (selectionType != SelectionType::Grid) return;
  if (!selectionGrid)
    engine::Log::Warning(NO_GRID_WARNING);
  else if (!dynamic_cast<ISelectionGrid*>(selectionGrid.Get()))
    engine::Log::Error("SelectionGroup '" + gameObject().GetName() + "': field 'selectionGrid': " +
                       selectionGrid->TypeName() + " does not give grid rows; the members keep their order");
}

engine::Vector2 SelectionGroup::PointerWorldPosition() {
  if (GameController* pointer = GameController::Instance.Get()) return pointer->mouseWorldPos;
  // Without the pointer controller, the pointer as the main camera sees it.
  if (engine::Camera* camera = engine::Camera::main()) {
    engine::Vector2 screen = engine::Input::pointerPosition();
    engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
  }
  return engine::Vector2::zero();
}

void SelectionGroup::SetGroupObjects(const std::vector<LevelObject*>& objects) {
  GroupObjects.assign(objects.begin(), objects.end());
}

bool SelectionGroup::Contains(const LevelObject* obj) const {
  // An empty member reference also reads as null, so a null obj would otherwise match it.
  if (!obj) return false;
  return std::any_of(GroupObjects.begin(), GroupObjects.end(),
                     [obj](const engine::Ref<LevelObject>& member) { return member.Get() == obj; });
}

void SelectionGroup::OrderGroupObjects() {
  switch (selectionType) {
    case SelectionType::Grid: {
      const auto* grid = dynamic_cast<const ISelectionGrid*>(selectionGrid.Get());
      if (!grid) return;
      std::vector<engine::Ref<LevelObject>> rows;
      // Goes from the highest row down to row 0, so 3 rows are taken as 2, 1, 0 and stepping
      // forward moves down the grid. The result replaces the authored members.
      for (int32_t row = grid->SelectionGridRowCount() - 1; row >= 0; row--)
        for (LevelObject* obj : grid->SelectionGridRow(row)) rows.emplace_back(obj);
      GroupObjects = std::move(rows);
      return;
    }
    case SelectionType::TopToBottom:
      // Smaller y comes first, so stepping forward moves up from the lowest member. Live members
      // go before empty references, and two empty ones count as equal, which the sort needs for a
      // valid ordering.
      std::stable_sort(GroupObjects.begin(), GroupObjects.end(), [](const auto& a, const auto& b) {
        return a && b ? WorldXY(*a).y < WorldXY(*b).y : static_cast<bool>(a);
      });
      return;
    case SelectionType::LeftToRight:
      std::stable_sort(GroupObjects.begin(), GroupObjects.end(), [](const auto& a, const auto& b) {
        return a && b ? WorldXY(*a).x < WorldXY(*b).x : static_cast<bool>(a);
      });
      return;
  }
}

LevelObject* SelectionGroup::GetNextSelection(SelectionBehaviour selectionBehaviour) {
  // Done on each request, so members that have moved since the last one are stepped through by
  // their present positions.
  OrderGroupObjects();
  // Members destroyed since they were authored are not selectable; sorting put them last.
  int32_t count = 0;
  while (count < static_cast<int32_t>(GroupObjects.size()) && GroupObjects[count]) count++;

  engine::Vector2 pointer = PointerWorldPosition();
  int32_t start = NO_OBJECT_FOUND;
  float best = std::numeric_limits<float>::infinity();
  for (int32_t i = 0; i < count; i++) {
    float distance = (WorldXY(*GroupObjects[i]) - pointer).magnitude();
    // Strictly less, so of members equally near the pointer the first in the order wins.
    if (distance < best) {
      best = distance;
      start = i;
    }
  }
  // With no live member the request ends here, before any wrap or hand-over to a connected group.
  if (start == NO_OBJECT_FOUND) return nullptr;

  switch (selectionBehaviour) {
    case SelectionBehaviour::ClosestToCursor:
      return GroupObjects[start].Get();
    case SelectionBehaviour::NextOfClosestToCursor:
      // With 3 members and the nearest at index 2 there is no index 3: wrapping gives index 0,
      // otherwise a group connected at the right edge is asked.
      if (start + 1 < count) return GroupObjects[start + 1].Get();
      if (allowSelectionWrap) return GroupObjects[0].Get();
      return GetConnectedSelectionGroupObject(GroupChangeCondition::RightEdgeSelection);
    case SelectionBehaviour::PrevOfClosestToCursor:
      if (start > 0) return GroupObjects[start - 1].Get();
      if (allowSelectionWrap) return GroupObjects[count - 1].Get();
      return GetConnectedSelectionGroupObject(GroupChangeCondition::LeftEdgeSelection);
  }
  return nullptr;
}

LevelObject* SelectionGroup::GetConnectedSelectionGroupObject(GroupChangeCondition conditionToMatch) {
  for (ConnectedGroup& connected : ConnectedGroups) {
    if (connected.condition != GroupChangeCondition::AnyEdgeSelection &&
        connected.condition != conditionToMatch)
      continue;
    // The first match settles it: when its group reference is empty the answer is nullptr, and
    // later entries are not tried.
    return connected.group ? connected.group->GetNextSelection(SelectionBehaviour::ClosestToCursor) : nullptr;
  }
  return nullptr;
}

}  // namespace neatly
