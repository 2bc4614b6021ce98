#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace neatly {

class LevelObject;

// What a grid puzzle offers the selection groups that step through it row by row.
class ISelectionGrid {
 public:
  virtual ~ISelectionGrid() = default;
  // Number of rows of the puzzle's grid (its numCellsY).
  virtual int32_t SelectionGridRowCount() const = 0;
  // The objects of one row (row 0 at the bottom), left to right, once for each cell they cover.
  virtual std::vector<LevelObject*> SelectionGridRow(int32_t row) const = 0;
};

// An authored set of level objects that the object selector steps through in order (left to right, by
// height, or row by row over a grid), handing the selection on to connected groups at its edges.
class SelectionGroup : public engine::Behaviour {
 public:
  // Order of the members.
  enum class SelectionType : int32_t { LeftToRight = 0, TopToBottom = 1, Grid = 2 };
  // Which member a request picks, relative to the member nearest the pointer.
  enum class SelectionBehaviour : int32_t {
    ClosestToCursor = 0,
    PrevOfClosestToCursor = 1,
    NextOfClosestToCursor = 2
  };
  // Which edge of this group hands the selection on to a connected group.
  enum class GroupChangeCondition : int32_t {
    AnyEdgeSelection = 0,
    LeftEdgeSelection = 1,
    RightEdgeSelection = 2
  };

  // A group that takes over at one of this group's edges.
  struct ConnectedGroup {
    engine::Ref<SelectionGroup> group;
    GroupChangeCondition condition = GroupChangeCondition::AnyEdgeSelection;
    // Lists the authored fields.
    void Reflect(engine::FieldVisitor& v);
  };

  // Index that stands for no member.
  static constexpr int32_t NO_OBJECT_FOUND = -1;
  // Logged at start by a grid-ordered group without a grid.
  static constexpr const char* NO_GRID_WARNING =
      "SelectionType.Grid is set but no Grid has been assigned to reference.";

  // Members; reordered by every GetNextSelection.
  std::vector<engine::Ref<LevelObject>> GroupObjects;
  // Groups that take over at this group's edges, first match wins.
  std::vector<ConnectedGroup> ConnectedGroups;
  SelectionType selectionType = SelectionType::LeftToRight;
  // The grid puzzle whose rows order a Grid group; a component that gives grid rows (ISelectionGrid).
  engine::Ref<engine::Component> selectionGrid;
  // Direction input steps through the group instead of searching by direction.
  bool iterateOnly = false;
  // Stepping past an end wraps to the other end instead of changing group.
  bool allowSelectionWrap = false;

  const char* TypeName() const override { return "SelectionGroup"; }
  void Reflect(engine::FieldVisitor& v) override;

  // The members become a copy of objects.
  void SetGroupObjects(const std::vector<LevelObject*>& objects);
  // Orders the members, then picks the one the behaviour asks for; nullptr for none.
  LevelObject* GetNextSelection(SelectionBehaviour selectionBehaviour);
  // The member nearest the pointer of the first connected group whose condition matches; nullptr for none.
  LevelObject* GetConnectedSelectionGroupObject(GroupChangeCondition conditionToMatch);
  // Direction input steps through this group.
  bool IterateOnly() const { return iterateOnly; }
  // True when obj is one of the members.
  bool Contains(const LevelObject* obj) const;

  // The pointer's world position the selector and its groups measure from.
  static engine::Vector2 PointerWorldPosition();

 protected:
  void Start() override;

 private:
  // Sorts or rebuilds the members for the group's selection type.
  void OrderGroupObjects();
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::SelectionGroup::SelectionType> {
  static constexpr EnumEntry<neatly::SelectionGroup::SelectionType> ENTRIES[] = {
      {neatly::SelectionGroup::SelectionType::LeftToRight, "LeftToRight"},
      {neatly::SelectionGroup::SelectionType::TopToBottom, "TopToBottom"},
      {neatly::SelectionGroup::SelectionType::Grid, "Grid"}};
};

template <>
struct engine::EnumTraits<neatly::SelectionGroup::SelectionBehaviour> {
  static constexpr EnumEntry<neatly::SelectionGroup::SelectionBehaviour> ENTRIES[] = {
      {neatly::SelectionGroup::SelectionBehaviour::ClosestToCursor, "ClosestToCursor"},
      {neatly::SelectionGroup::SelectionBehaviour::PrevOfClosestToCursor, "PrevOfClosestToCursor"},
      {neatly::SelectionGroup::SelectionBehaviour::NextOfClosestToCursor, "NextOfClosestToCursor"}};
};

template <>
struct engine::EnumTraits<neatly::SelectionGroup::GroupChangeCondition> {
  static constexpr EnumEntry<neatly::SelectionGroup::GroupChangeCondition> ENTRIES[] = {
      {neatly::SelectionGroup::GroupChangeCondition::AnyEdgeSelection, "AnyEdgeSelection"},
      {neatly::SelectionGroup::GroupChangeCondition::LeftEdgeSelection, "LeftEdgeSelection"},
      {neatly::SelectionGroup::GroupChangeCondition::RightEdgeSelection, "RightEdgeSelection"}};
};
