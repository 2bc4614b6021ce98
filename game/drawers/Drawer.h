#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "game/drag/DragObject.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace neatly {

class ObjectController;
struct GameEventData;

// A level object that slides between a closed and an open marker: a kitchen drawer, a tray, a hidden
// compartment. It moves itself by tween when its state changes, opens or shuts when watched controllers
// solve or watched objects are placed, keeps its contents on its floor, and will not close while an open
// subdrawer sliding on another axis sticks out of it. Its own collider is the handle the player drags.
class Drawer : public DragObject {
 public:
  // Where the drawer stands in its small state machine.
  enum class DrawerState : int32_t { Closed = 0, Open = 1, Locked = 2, Inaccessible = 3, None = 4 };
  // What may unlock or shut the drawer.
  enum class DrawerTriggerEvent : int32_t { None = 0, ControllerSolved = 1, ObjectPlaced = 2 };

  // What stops the drawer from closing.
  struct Obstruction {
    // How the obstruction sticks out.
    enum class ObstructionType : int32_t { Subdrawer = 0, Protrusion = 1 };
    // The objects in the way.
    std::vector<LevelObject*> obstructingObjects;
    // How far the drawer can close before it hits them.
    float distance = 0.0f;
    // distance over the drawer's move distance.
    float normalizedDistance = 0.0f;
    // What kind of obstruction this is.
    ObstructionType obstructType = ObstructionType::Subdrawer;
  };

  // Furthest a sliding drawer may stray off its segment before it is put back on it.
  static constexpr float SLIDE_TOLERANCE = 0.1f;
  // Speed (units per second) at which contents that left the floor are pulled back.
  static constexpr float FLOOR_RETURN_SPEED = 5.0f;
  // Smallest side of the drag-bounds box.
  static constexpr float MIN_BOUNDS_SIZE = 0.2f;

  // ---- Authored ----
  // State taken when the drawer initialises.
  DrawerState StartState = DrawerState::Closed;
  // The drawer's floor area.
  engine::Ref<engine::Collider2D> FloorCollider;
  // The drawer's walls.
  std::vector<engine::Ref<engine::Collider2D>> WallColliders;
  // Drawers inside this one.
  std::vector<engine::Ref<Drawer>> SubDrawers;
  // Subdrawers are drawn only while this drawer is open.
  bool HideSubdrawers = false;
  // Marker of the open position.
  engine::Ref<engine::Transform> FullyOpenPosition;
  // Seconds the opening move (and the handle move) takes.
  float OpenSpeed = 1.0f;
  // Easing of the opening move and of the handle move.
  engine::Ease OpenEasing = engine::Ease::EaseInOutCubic;
  // Overshoot given to the opening easing.
  float OpenOvershoot = 1.0f;
  // Normalised position above which a dragged drawer counts as open.
  float SufficientlyOpenThreshhold = 0.0f;
  // Marker of the closed position.
  engine::Ref<engine::Transform> FullyClosedPosition;
  // Seconds the closing move takes; the obstruction bump takes half of it.
  float CloseSpeed = 1.0f;
  // Easing of the closing move and of the bump.
  engine::Ease CloseEasing = engine::Ease::EaseInOutCubic;
  // Overshoot given to the closing easing.
  float CloseOvershoot = 1.0f;
  // Trigger that may unlock the drawer.
  DrawerTriggerEvent UnlockEvent = DrawerTriggerEvent::None;
  // Controllers whose solving opens a locked drawer.
  std::vector<engine::Ref<ObjectController>> UnlockOnSolvedControllers;
  // Objects whose placing opens a locked drawer (with UnlockEvent ObjectPlaced).
  std::vector<engine::Ref<engine::GameObject>> UnlockOnPlacedObjects;
  // Trigger that may shut the drawer.
  DrawerTriggerEvent LockEvent = DrawerTriggerEvent::None;
  // Controllers whose solving closes an open drawer.
  std::vector<engine::Ref<ObjectController>> LockOnSolvedControllers;
  // Objects whose placing closes an open drawer (with LockEvent ObjectPlaced).
  std::vector<engine::Ref<engine::GameObject>> LockOnPlacedObjects;
  // The handle is disabled and tucked away while the drawer is locked.
  bool IsSecretCompartment = false;
  // Contents are re-parented under it.
  engine::Ref<engine::Transform> ObjectsContainer;
  // The objects inside the drawer.
  std::vector<engine::Ref<LevelObject>> ContainedObjects;
  // Pull contents that leave the floor area back towards the drawer.
  bool KeepObjectsOnFloor = false;
  // Sound names played when the drawer moves open and when it moves shut.
  std::string OpenSound = "drawer_open";
  std::string CloseSound = "drawer_close";

  // ---- Run-time state ----
  // Nearest other drawer above this one in the hierarchy.
  engine::Ref<Drawer> ParentDrawer;
  // Id of the running state move.
  engine::TweenId drawerMoveTween = 0;
  // Id of the running obstruction bump.
  engine::TweenId obstructedTween = 0;
  // Id of the running handle move.
  engine::TweenId handleMoveTween = 0;
  // Unit direction from the drawer to its handle as authored; a tucked-in handle may sit past the centre.
  std::optional<engine::Vector2> m_handleDirection;
  // Bodies of contents this drawer paused for a move; only these simulate again afterwards.
  std::vector<engine::Ref<engine::Rigidbody2D>> m_pausedBodies;
  // A handle that cannot be hidden is reported once, not on every state change.
  bool m_handleErrorLogged = false;
  // Current state.
  DrawerState m_currentState = DrawerState::None;

  // Component type name in level files.
  const char* TypeName() const override { return "Drawer"; }
  // Authored fields, after the drag object's.
  void Reflect(engine::FieldVisitor& v) override;

  // ---- Properties ----
  // The current state.
  DrawerState CurrentState() const { return m_currentState; }
  // State is Open.
  bool Open() const { return m_currentState == DrawerState::Open; }
  // State is Closed.
  bool Closed() const { return m_currentState == DrawerState::Closed; }
  // State is Inaccessible.
  bool Inaccessible() const { return m_currentState == DrawerState::Inaccessible; }
  // The state move or the obstruction bump is running.
  bool IsTransitioning() const;
  // Closed and still moving there.
  bool Closing() const { return Closed() && IsTransitioning(); }
  // Closed, locked, inaccessible, or on its way somewhere.
  bool Shut() const;
  // Number of contained objects.
  int32_t ContentsCount() const { return static_cast<int32_t>(ContainedObjects.size()); }
  // The drawer's own collider.
  engine::Collider2D* Handle() const { return collider.Get(); }
  // Lock axis None and no markers.
  bool IsTray() const;
  // Lock axis Fixed and no markers.
  bool IsFixedBox() const;
  // Neither a tray nor a fixed box: the only kind that moves.
  bool IsSlidingDrawer() const;
  // World distance between the markers of a sliding drawer, else 0.
  float DrawerMoveDistance() const;
  // Position along the closed->open segment (0 closed, 1 open, not clamped) of a sliding drawer, else 0.
  virtual float NormalizedDrawerPosition() const;

  // ---- State ----
  // Runs base initialisation, then places the drawer in its start state and sizes its drag bounds.
  void Init() override;
  // The single entry for state changes; a refused change calls nothing back.
  void SetDrawerState(DrawerState state, bool moveDrawerToState, std::function<void()> onComplete);
  // Opens, animated.
  void OpenDrawer(std::function<void()> onComplete = nullptr) {
    SetDrawerState(DrawerState::Open, true, std::move(onComplete));
  }
  // Closes, animated, unless an open subdrawer is in the way.
  void CloseDrawer() { SetDrawerState(DrawerState::Closed, true, nullptr); }
  // Locks, animated to the closed position.
  void LockDrawer(std::function<void()> onComplete = nullptr) {
    SetDrawerState(DrawerState::Locked, true, std::move(onComplete));
  }
  // Whether requestedState may be taken now (bumps when an open subdrawer blocks closing).
  bool TryChangeState(DrawerState requestedState);
  // Moves (or sets) the drawer to its state's marker.
  void MoveDrawerToCurrentState(bool immediate, std::function<void()> onComplete);
  // The first open subdrawer on another axis, or nothing.
  std::optional<Obstruction> GetObstruction() const;
  // How far the drawer can close before the subdrawer stops it.
  float GetObstructingSubdrawerDistance(const Drawer& subdrawer) const;
  // Moves part of the way to closed and back, showing the player what is in the way.
  void DoDrawerObstructionAction(const Obstruction& obstruction);
  // Subdrawers shown exactly when open; contents simulate and detect targets again.
  void DrawerStateTransitionComplete();
  // Takes the start state and stands at its position at once.
  void SetDrawerStartState();
  // Fits the drag-bounds box around the two markers.
  void SetDrawerDrawerBounds();
  // Enables the handle (not for a locked secret compartment) and places a secret compartment's handle.
  void SetHandleState(bool immediate);
  // Tucks a secret compartment's handle in while locked, puts it out otherwise.
  void ShowHideHandle(bool immediate);
  // Shows or hides every sprite of the subdrawers when HideSubdrawers is set.
  void SetSubdrawersVisibility(bool visible);
  // Starts or stops the physics of every content's body.
  void SetObjectsSimulation(bool simulate);

  // ---- Contents ----
  // Takes an object in: re-parents it and lets it pass through the floor.
  void AddObject(LevelObject* objToAdd);
  // Lets an object go again.
  virtual void RemoveObject(LevelObject* removedObj);
  // The object is among the contents.
  bool ContainsObject(const LevelObject* objToTest) const;
  // The contents.
  const std::vector<engine::Ref<LevelObject>>& GetContainedObjects() const { return ContainedObjects; }
  // Switches whether drawerObj collides with the floor and the walls.
  void IgnoreDrawerCollisions(LevelObject* drawerObj, bool ignoreWalls, bool ignoreFloor);
  // Whether a dragged sliding drawer stands far enough out to count as open.
  virtual bool CalculateManualIsDrawerOpen() const;
  // Whether an object let go at a world point goes into this drawer: open, standing still, the point over
  // its floor and not over an open subdrawer that takes it instead.
  bool TakesObjectAt(engine::Vector2 point) const;
  // After the player let go of the drawer: open when pulled out far enough, else shut, moving to that
  // state's marker.
  void SettleAfterManualDrag();
  // Held, moved by the finger or on its way somewhere.
  bool IsMoving() const;

  // ---- Overrides ----
  // Ignored while moving by itself; a drawer that is not grabbable lets go at once.
  void ObjectClicked(const GameEventData& data) override;

  // ---- Listeners ----
  // Opens or closes when a watched controller is solved.
  void DrawerTriggerEventControllerSolved(const GameEventData& data);
  // Opens or closes when a watched object is placed.
  void DrawerTriggerEventObjectPlaced(const GameEventData& data);
  // Takes in an object let go over the open drawer.
  void ObjectDroppedInDrawer(const GameEventData& data);
  // Lets a content go when the player picks it out.
  void ContentPickedUp(const GameEventData& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnLateDrop() override;

 private:
  // Plays the open or close sound for a move to state.
  void PlayStateSound(DrawerState state) const;
  // Opens a locked drawer or shuts an open one, as a trigger asks.
  void ApplyTrigger(bool unlock, bool lock);
  // Keeps a dragged drawer on its segment.
  void KeepToSlide();
  // Pulls contents back onto the floor.
  void KeepContentsOnFloor();
  bool ListensForControllers() const;
  bool ListensForPlacedObjects() const;
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::Drawer::DrawerState> {
  static constexpr EnumEntry<neatly::Drawer::DrawerState> ENTRIES[] = {
      {neatly::Drawer::DrawerState::Closed, "Closed"},
      {neatly::Drawer::DrawerState::Open, "Open"},
      {neatly::Drawer::DrawerState::Locked, "Locked"},
      {neatly::Drawer::DrawerState::Inaccessible, "Inaccessible"},
      {neatly::Drawer::DrawerState::None, "None"}};
};

template <>
struct engine::EnumTraits<neatly::Drawer::DrawerTriggerEvent> {
  static constexpr EnumEntry<neatly::Drawer::DrawerTriggerEvent> ENTRIES[] = {
      {neatly::Drawer::DrawerTriggerEvent::None, "None"},
      {neatly::Drawer::DrawerTriggerEvent::ControllerSolved, "ControllerSolved"},
      {neatly::Drawer::DrawerTriggerEvent::ObjectPlaced, "ObjectPlaced"}};
};
