/*
 * Runs a small state machine whose current state decides which of two markers the drawer stands
 * at. SetDrawerState asks TryChangeState first, stores the new state, then updates the handle and
 * starts the move, since both read the stored state. A running move or bump makes IsTransitioning
 * true, and further state changes are refused until it ends. Contents have their physics and
 * target detection paused during an animated move, and DrawerStateTransitionComplete turns them
 * back on. Game events feed in from the side: solved controllers and placed objects go through
 * ApplyTrigger into the same SetDrawerState path.
 */
#include "game/drawers/Drawer.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/ObjectController.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(Drawer)

namespace {
// Marker positions closer than this give no direction.
constexpr float MIN_DIRECTION = 0.00001f;

// Drops z, so distances and directions here are measured in the 2D plane whatever depth the
// objects are drawn at.
engine::Vector2 Flat(engine::Vector3 v) {
  return {v.x, v.y};
}

// Two points that practically coincide give zero instead of a normalised rounding error. Callers
// multiply by the result, so a zero direction simply cancels that term.
engine::Vector2 DirectionOrZero(engine::Vector2 v) {
  return v.magnitude() < MIN_DIRECTION ? engine::Vector2::zero() : v.normalized();
}

// Half the size of the collider's bounds. A missing collider counts as a point, so drawers without
// a FloorCollider still go through the distance and handle sums.
engine::Vector2 Extents2D(const engine::Collider2D* c) {
  if (!c) return engine::Vector2::zero();
  return Flat(c->bounds().extents);
}

// Compares by address. The null test matters because a list may contain an empty Ref, and a null
// item would otherwise match it.
template <class T, class U>
bool Holds(const std::vector<engine::Ref<T>>& list, const U* item) {
  if (!item) return false;
  return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}
}  // namespace

// The base fields go first, then this class's authored ones. The strings are the names handed to
// the visitor, so keep their spelling, including the double h in SufficientlyOpenThreshhold.
// Run-time state such as m_currentState is not visited.
void Drawer::Reflect(engine::FieldVisitor& v) {
  DragObject::Reflect(v);
  v("StartState", StartState);
  v("FloorCollider", FloorCollider);
  v("WallColliders", WallColliders);
  v("SubDrawers", SubDrawers);
  v("HideSubdrawers", HideSubdrawers);
  v("FullyOpenPosition", FullyOpenPosition);
  v("OpenSpeed", OpenSpeed);
  v("OpenEasing", OpenEasing);
  v("OpenOvershoot", OpenOvershoot);
  v("SufficientlyOpenThreshhold", SufficientlyOpenThreshhold);
  v("FullyClosedPosition", FullyClosedPosition);
  v("CloseSpeed", CloseSpeed);
  v("CloseEasing", CloseEasing);
  v("CloseOvershoot", CloseOvershoot);
  v("UnlockEvent", UnlockEvent);
  v("UnlockOnSolvedControllers", UnlockOnSolvedControllers);
  v("UnlockOnPlacedObjects", UnlockOnPlacedObjects);
  v("LockEvent", LockEvent);
  v("LockOnSolvedControllers", LockOnSolvedControllers);
  v("LockOnPlacedObjects", LockOnPlacedObjects);
  v("IsSecretCompartment", IsSecretCompartment);
  v("ObjectsContainer", ObjectsContainer);
  v("ContainedObjects", ContainedObjects);
  v("KeepObjectsOnFloor", KeepObjectsOnFloor);
  v("OpenSound", OpenSound);
  v("CloseSound", CloseSound);
}

// ---- Properties ----

bool Drawer::IsTransitioning() const {
  return engine::Tween::IsTweening(drawerMoveTween) || engine::Tween::IsTweening(obstructedTween);
}

// The state changes before the move starts, so while a drawer slides open both Open() and Shut()
// are true. Code that needs a drawer standing open has to look at both.
bool Drawer::Shut() const {
  return m_currentState == DrawerState::Closed || m_currentState == DrawerState::Locked ||
         m_currentState == DrawerState::Inaccessible || IsTransitioning();
}

bool Drawer::IsTray() const {
  return lockAxis == Axis::None && !FullyOpenPosition && !FullyClosedPosition;
}

bool Drawer::IsFixedBox() const {
  return lockAxis == Axis::Fixed && !FullyOpenPosition && !FullyClosedPosition;
}

bool Drawer::IsSlidingDrawer() const {
  // A drawer missing one marker has nowhere to slide to; Init names the missing field.
  return !IsTray() && !IsFixedBox() && FullyOpenPosition && FullyClosedPosition;
}

float Drawer::DrawerMoveDistance() const {
  if (!IsSlidingDrawer()) return 0.0f;
  return engine::Vector2::Distance(Flat(FullyOpenPosition->position()),
                                   Flat(FullyClosedPosition->position()));
}

// Projects the drawer onto the closed-to-open line, ignoring sideways drift. With closed at (0,
// 0), open at (0, -4) and the drawer at (0, -3), this is 12 / 16 = 0.75. Markers on the same spot
// give 0 instead of a division by zero.
float Drawer::NormalizedDrawerPosition() const {
  if (!IsSlidingDrawer()) return 0.0f;
  const engine::Vector2 closed = Flat(FullyClosedPosition->position());
  const engine::Vector2 run = Flat(FullyOpenPosition->position()) - closed;
  const float length2 = run.sqrMagnitude();
  if (length2 <= 0.0f) return 0.0f;
  return engine::Vector2::Dot(Flat(objectPos) - closed, run) / length2;
}

// ---- Life cycle ----

bool Drawer::ListensForControllers() const {
  return UnlockEvent == DrawerTriggerEvent::ControllerSolved ||
         LockEvent == DrawerTriggerEvent::ControllerSolved;
}

bool Drawer::ListensForPlacedObjects() const {
  return UnlockEvent == DrawerTriggerEvent::ObjectPlaced || LockEvent == DrawerTriggerEvent::ObjectPlaced;
}

// The two trigger listeners are added only when UnlockEvent or LockEvent asks for them at this
// moment. The drop and pick-up listeners are always needed, as they keep ContainedObjects up to
// date.
void Drawer::OnEnable() {
  DragObject::OnEnable();
  if (ListensForControllers())
    GameEventManager::AddEventListener<GameEvent_ObjectControllerSolved>(
        this, &Drawer::DrawerTriggerEventControllerSolved);
  if (ListensForPlacedObjects())
    GameEventManager::AddEventListener<GameEvent_ObjectPlaced>(this, &Drawer::DrawerTriggerEventObjectPlaced);
  GameEventManager::AddEventListener<GameEvent_ObjectDropped>(this, &Drawer::ObjectDroppedInDrawer);
  GameEventManager::AddEventListener<GameEvent_ObjectPickedUp>(this, &Drawer::ContentPickedUp);
}

// Removes all four listeners without asking the trigger fields, so changing UnlockEvent or
// LockEvent while enabled leaves nothing registered.
void Drawer::OnDisable() {
  DragObject::OnDisable();
  GameEventManager::RemoveEventListener<GameEvent_ObjectControllerSolved>(
      this, &Drawer::DrawerTriggerEventControllerSolved);
  GameEventManager::RemoveEventListener<GameEvent_ObjectPlaced>(this,
                                                                &Drawer::DrawerTriggerEventObjectPlaced);
  GameEventManager::RemoveEventListener<GameEvent_ObjectDropped>(this, &Drawer::ObjectDroppedInDrawer);
  GameEventManager::RemoveEventListener<GameEvent_ObjectPickedUp>(this, &Drawer::ContentPickedUp);
}

void Drawer::Init() {
  DragObject::Init();
  ParentDrawer = nullptr;
  // Starts at the parent, so the drawer cannot find itself, and stops at the first hit, so nested
  // drawers get the nearest one. GetObstructingSubdrawerDistance uses the result as its frame.
  for (engine::Transform* t = transform().parent(); t; t = t->parent()) {
    if (Drawer* d = t->gameObject().GetComponent<Drawer>()) {
      ParentDrawer = d;
      break;
    }
  }
  if (!IsTray() && !IsFixedBox() && (!FullyOpenPosition || !FullyClosedPosition))
    engine::Log::Error("Drawer " + gameObject().GetName() + ": " +
                       (FullyOpenPosition ? "FullyClosedPosition" : "FullyOpenPosition") +
                       " is not set, so the drawer cannot slide");
  SetDrawerStartState();
  SetDrawerDrawerBounds();
}

// The base step runs first so that KeepToSlide checks the position it leaves behind. Contents come
// last because they are pulled towards where the drawer now stands.
void Drawer::FixedUpdate() {
  DragObject::FixedUpdate();
  KeepToSlide();
  if (KeepObjectsOnFloor) KeepContentsOnFloor();
}

void Drawer::KeepToSlide() {
  if (!IsSlidingDrawer()) return;
  const engine::Vector2 a = Flat(FullyClosedPosition->position());
  const engine::Vector2 b = Flat(FullyOpenPosition->position());
  const engine::Vector2 p = Flat(objectPos);
  const engine::Vector2 ab = b - a;
  const float length2 = ab.sqrMagnitude();
  // Clamping keeps the nearest point between the markers. With closed at (0, 0), open at (0, -4)
  // and the drawer at (0.5, -5), the raw value is 20 / 16 = 1.25, so it becomes 1 and the drawer
  // returns to (0, -4). Markers on the same spot give 0, the closed marker.
  const float t = length2 > 0.0f ? std::clamp(engine::Vector2::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  const engine::Vector2 nearest = a + ab * t;
  // Small deviations are left alone, so the position is not rewritten on every physics step.
  if (engine::Vector2::Distance(p, nearest) > SLIDE_TOLERANCE)
    transform().SetPosition({nearest.x, nearest.y, 0.0f});
}

void Drawer::KeepContentsOnFloor() {
  if (!FloorCollider) return;
  const engine::Vector2 home = Flat(transform().position());
  // Distance allowed per physics step: with a fixed step of 0.02 s, 5 units per second gives 0.1
  // units.
  const float step = FLOOR_RETURN_SPEED * engine::Time::fixedDeltaTime;
  for (const engine::Ref<LevelObject>& content : ContainedObjects) {
    if (!content) continue;
    // The player carrying an object out of the drawer is not fought.
    if (auto* drag = dynamic_cast<DragObjectBase*>(content.Get()); drag && drag->isBeingHeld) continue;
    engine::Transform& t = content->transform();
    const engine::Vector3 at = t.position();
    // Tests the content's position, not its outline, so an object may overhang the floor edge as
    // long as its origin is above it.
    if (FloorCollider->OverlapPoint(Flat(at))) continue;
    const engine::Vector2 to = engine::Vector2::MoveTowards(Flat(at), home, step);
    // Keeps the content's own z, so pulling it back does not change its depth.
    t.SetPosition({to.x, to.y, at.z});
  }
}

// ---- State ----

void Drawer::SetDrawerState(DrawerState state, bool moveDrawerToState, std::function<void()> onComplete) {
  if (!TryChangeState(state)) return;
  // Kept because the next line overwrites it. A request for the state already held still runs the
  // move, but without a sound.
  const DrawerState previous = m_currentState;
  m_currentState = state;
  if (moveDrawerToState && state != previous) PlayStateSound(state);
  SetHandleState(false);
  // Subdrawers must be visible while the drawer slides out. Hiding them waits for
  // DrawerStateTransitionComplete, so they do not vanish while it is still closing.
  if (state == DrawerState::Open) SetSubdrawersVisibility(true);
  if (moveDrawerToState) MoveDrawerToCurrentState(false, std::move(onComplete));
}

// More than a query: a blocked request for Closed also starts the bump. The transition test comes
// first, so repeated requests during a move neither restart it nor stack bumps.
bool Drawer::TryChangeState(DrawerState requestedState) {
  if (IsTransitioning()) return false;
  if (requestedState != DrawerState::Closed) return true;
  std::optional<Obstruction> obstruction = GetObstruction();
  if (!obstruction) return true;
  if (obstruction->obstructType == Obstruction::ObstructionType::Subdrawer) {
    DoDrawerObstructionAction(*obstruction);
    return false;
  }
  return true;
}

std::optional<Drawer::Obstruction> Drawer::GetObstruction() const {
  for (const engine::Ref<Drawer>& sub : SubDrawers) {
    if (!sub || sub.Get() == this) continue;
    // A subdrawer with the same lock axis is not counted as an obstacle, and neither is one that
    // is not in the Open state.
    if (sub->lockAxis == lockAxis || !sub->Open()) continue;
    Obstruction o;
    o.obstructingObjects.push_back(sub.Get());
    o.distance = GetObstructingSubdrawerDistance(*sub);
    const float run = DrawerMoveDistance();
    // Turns the distance into a share of the whole run for the bump: 1.5 units free on a run of 3
    // gives 0.5. A drawer with no run gets 0.
    o.normalizedDistance = run > 0.0f ? o.distance / run : 0.0f;
    o.obstructType = Obstruction::ObstructionType::Subdrawer;
    return o;
  }
  return std::nullopt;
}

// Takes the offset between subdrawer and frame along the opening direction and subtracts both half
// sizes, leaving the gap between their edges. For lock axis Y, opening downwards, with the
// subdrawer 3 below the frame and half heights of 0.5 and 1, the result is 3 - 1.5 = 1.5.
// Overlapping floors give a negative number, which DoDrawerObstructionAction clamps.
float Drawer::GetObstructingSubdrawerDistance(const Drawer& subdrawer) const {
  engine::Vector2 d = engine::Vector2::zero();
  if (FullyOpenPosition && FullyClosedPosition)
    d = DirectionOrZero(Flat(FullyOpenPosition->localPosition()) -
                        Flat(FullyClosedPosition->localPosition()));
  // A top-level drawer measures against itself: it is the frame its subdrawers stick out of.
  const Drawer& frame = ParentDrawer ? *ParentDrawer : *this;
  const engine::Vector2 s = Flat(subdrawer.transform().position());
  const engine::Vector2 p = Flat(frame.transform().position());
  const engine::Vector2 eS = Extents2D(subdrawer.FloorCollider.Get());
  const engine::Vector2 eP = Extents2D(frame.FloorCollider.Get());
  const float a = d.x * (s.x - p.x) - (eS.x + eP.x);
  const float b = d.y * (s.y - p.y) - (eS.y + eP.y);
  if (lockAxis == Axis::X) return a;
  if (lockAxis == Axis::Y) return b;
  const engine::Vector2 here = Flat(transform().position());
  return engine::Vector2(here.x - a, here.y - b).magnitude();
}

void Drawer::DoDrawerObstructionAction(const Obstruction& obstruction) {
  if (IsTransitioning() || !IsSlidingDrawer()) return;
  // Marker local positions share the drawer's parent space, like the state moves.
  const engine::Vector3 open = FullyOpenPosition->localPosition();
  const engine::Vector3 closed = FullyClosedPosition->localPosition();
  // Clamped so the bump stays between the markers. With open at y = -3, closed at y = 0 and a
  // share of 0.5, the drawer stops at y = -1.5; a share of 0 leaves it at the open marker.
  const float t = std::clamp(obstruction.normalizedDistance, 0.0f, 1.0f);
  const engine::Vector3 stop = open + (closed - open) * t;
  engine::Ref<Drawer> self(this);
  obstructedTween = engine::Tween::MoveLocal(transform(), {stop.x, stop.y, 0.0f}, CloseSpeed * 0.5f)
                        .SetEase(CloseEasing)
                        .SetOwner(this)
                        .OnComplete([self] {
                          // The refused request left m_currentState untouched, so this sends the
                          // drawer back to where it belongs. It calls the move directly because no
                          // state change is involved.
                          if (self) self->MoveDrawerToCurrentState(false, nullptr);
                        });
}

// Open leads to the open marker; Closed, Locked and Inaccessible all lead to the closed one.
// Without a state or without both markers nothing moves and onComplete is not called.
void Drawer::MoveDrawerToCurrentState(bool immediate, std::function<void()> onComplete) {
  if (m_currentState == DrawerState::None || !IsSlidingDrawer()) return;
  const bool opening = m_currentState == DrawerState::Open;
  engine::Vector3 target = (opening ? FullyOpenPosition : FullyClosedPosition)->localPosition();
  target.z = 0.0f;
  SetObjectsSimulation(false);
  if (immediate) {
    transform().SetLocalPosition(target);
    // The jump bypasses dragging, so objectPos is brought in line by hand.
    // NormalizedDrawerPosition and KeepToSlide read objectPos and would otherwise work from the
    // old place.
    objectPos = transform().position();
    DrawerStateTransitionComplete();
    return;
  }
  for (const engine::Ref<LevelObject>& content : ContainedObjects)
    if (auto* seeker = dynamic_cast<DragObject*>(content.Get())) seeker->DisableTargetsDetection(true);
  // The callback runs later, so it holds a Ref and tests it before use instead of relying on this.
  engine::Ref<Drawer> self(this);
  drawerMoveTween = engine::Tween::MoveLocal(transform(), target, opening ? OpenSpeed : CloseSpeed)
                        .SetEase(opening ? OpenEasing : CloseEasing)
                        .SetOvershoot(opening ? OpenOvershoot : CloseOvershoot)
                        .SetOwner(this)
                        .OnComplete([self, onComplete = std::move(onComplete)] {
                          if (!self) return;
                          // The caller's callback runs before the transition is completed, so it
                          // still finds the contents paused.
                          if (onComplete) onComplete();
                          self->DrawerStateTransitionComplete();
                        });
}

void Drawer::DrawerStateTransitionComplete() {
  SetSubdrawersVisibility(m_currentState == DrawerState::Open);
  SetObjectsSimulation(true);
  for (const engine::Ref<LevelObject>& content : ContainedObjects)
    if (auto* seeker = dynamic_cast<DragObject*>(content.Get())) seeker->DisableTargetsDetection(false);
}

// SetDrawerState is told not to move, and its handle update is animated. The two calls after it
// put the handle and the drawer in place at once, so a level does not begin with things sliding.
void Drawer::SetDrawerStartState() {
  SetDrawerState(StartState, false, nullptr);
  SetHandleState(true);
  MoveDrawerToCurrentState(true, nullptr);
}

void Drawer::SetDrawerDrawerBounds() {
  if (!IsSlidingDrawer() || !dragBounds) return;
  auto* box = dynamic_cast<engine::BoxCollider2D*>(dragBounds.Get());
  if (!box) {
    engine::Log::Error("Drawer " + gameObject().GetName() + ": dragBounds is not a BoxCollider2D");
    return;
  }
  const engine::Vector2 a = Flat(FullyOpenPosition->position());
  const engine::Vector2 b = Flat(FullyClosedPosition->position());
  // Sorting the coordinates makes the box independent of which marker lies further left or lower;
  // a plain difference could give a negative size.
  const engine::Vector2 lo(std::min(a.x, b.x), std::min(a.y, b.y));
  const engine::Vector2 hi(std::max(a.x, b.x), std::max(a.y, b.y));
  const engine::Vector2 size = hi - lo;
  // A straight slide has no width on one axis, so that side gets the minimum. Markers at (1, 0)
  // and (1, -4) give a box of 0.2 by 4 centred on (1, -2).
  box->SetSize({std::max(size.x, MIN_BOUNDS_SIZE), std::max(size.y, MIN_BOUNDS_SIZE)});
  const engine::Vector2 centre = (lo + hi) * 0.5f;
  engine::Transform& t = box->transform();
  t.SetPosition({centre.x, centre.y, t.position().z});
}

// Reads m_currentState, so call it after the state has been stored. Disabling the collider keeps
// the player from grabbing a hidden compartment.
void Drawer::SetHandleState(bool immediate) {
  if (!collider) return;
  const bool hidden = IsSecretCompartment && m_currentState == DrawerState::Locked;
  collider->SetEnabled(!hidden);
  if (IsSecretCompartment) ShowHideHandle(immediate);
}

void Drawer::ShowHideHandle(bool immediate) {
  engine::Collider2D* handle = collider.Get();
  if (!handle) return;
  engine::GameObject& handleObject = handle->gameObject();
  engine::SpriteRenderer* handleRenderer = handleObject.GetComponentInChildren<engine::SpriteRenderer>(true);
  // A handle on the drawer's own object cannot be tucked away, because moving it would move the
  // whole drawer. Without a renderer there is no size to work out the offset from.
  if (&handleObject == &gameObject() || !handleRenderer) {
    if (m_handleErrorLogged) return;
    m_handleErrorLogged = true;
    engine::Log::Error(
        gameObject().GetName() +
        " is attempting to hide a handle that is either the same object as this Drawer, or doesn't "
        "have a renderer");
    return;
  }
  engine::Transform& handleTransform = handleObject.transform();
  // The direction is taken once, from where the handle was authored: once tucked in, the handle may sit
  // past the drawer's centre, and measuring again would send it out on the wrong side.
  if (!m_handleDirection)
    m_handleDirection = DirectionOrZero(Flat(handleTransform.position()) - Flat(transform().position()));
  const engine::Vector2 u = *m_handleDirection;
  const engine::Vector2 f = Extents2D(FloorCollider.Get());
  const engine::Vector2 h = Flat(handleRenderer->bounds().extents);
  // Sets how far the handle's centre lies beyond or inside the floor's edge. With the handle
  // below, a floor half height of 1 and a handle half height of 0.2, it sits at y = -1.18 when out
  // and y = -0.82 when tucked in.
  const float k = (IsSecretCompartment && m_currentState == DrawerState::Locked) ? -0.9f : 0.9f;
  const engine::Vector3 target(u.x * (f.x + h.x * k), u.y * (f.y + h.y * k), 0.0f);
  // An earlier handle move must end first, or it would go on pulling the handle towards its old
  // target, even after an immediate placement.
  engine::Tween::Cancel(handleMoveTween);
  if (immediate) {
    handleTransform.SetLocalPosition(target);
    return;
  }
  handleMoveTween =
      engine::Tween::MoveLocal(handleTransform, target, OpenSpeed).SetEase(OpenEasing).SetOwner(this);
}

// Switches renderers only, so the subdrawers' objects stay active and their other components are
// not touched. The sprites of anything parented below a subdrawer are switched with it.
void Drawer::SetSubdrawersVisibility(bool visible) {
  if (!HideSubdrawers) return;
  for (const engine::Ref<Drawer>& sub : SubDrawers) {
    if (!sub) continue;
    for (engine::SpriteRenderer* r : sub->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
      r->SetEnabled(visible);
  }
}

// Resuming goes through m_pausedBodies and not ContainedObjects, so a content removed during the
// move still gets its physics back. Pausing twice is harmless: bodies already off are skipped and
// not listed again.
void Drawer::SetObjectsSimulation(bool simulate) {
  if (simulate) {
    // A body that was switched off before the move (by its designer or another system) stays off.
    for (const engine::Ref<engine::Rigidbody2D>& body : m_pausedBodies)
      if (body) body->SetSimulated(true);
    m_pausedBodies.clear();
    return;
  }
  for (const engine::Ref<LevelObject>& content : ContainedObjects) {
    if (!content) continue;
    engine::Rigidbody2D* body = content->rigidbody.Get();
    if (!body) body = content->gameObject().GetComponent<engine::Rigidbody2D>();
    if (!body || !body->simulated()) continue;
    body->SetSimulated(false);
    m_pausedBodies.emplace_back(body);
  }
}

// ---- Contents ----

void Drawer::AddObject(LevelObject* objToAdd) {
  if (!objToAdd) return;
  if (!ContainsObject(objToAdd)) ContainedObjects.emplace_back(objToAdd);
  if (ObjectsContainer) objToAdd->transform().SetParent(ObjectsContainer.Get(), true);
  // Contents ride along when the drawer slides off screen.
  if (auto* drag = dynamic_cast<DragObjectBase*>(objToAdd)) drag->allowOffscreen = true;
  IgnoreDrawerCollisions(objToAdd, false, true);
  GameEventManager::AddGameEvent<GameEvent_ObjectDrawerChanged>(GameEvent_ObjectDrawerChanged::EventData(
      engine::Ref<LevelObject>(objToAdd), engine::Ref<Drawer>(this)));
}

// Undoes the flags AddObject set, and works on an object that was not listed too. The event
// carries an empty drawer Ref, which tells listeners the object is now in none. The object's
// parent transform is not changed here.
void Drawer::RemoveObject(LevelObject* removedObj) {
  if (!removedObj) return;
  std::erase_if(ContainedObjects,
                [removedObj](const engine::Ref<LevelObject>& r) { return r.Get() == removedObj; });
  if (auto* drag = dynamic_cast<DragObjectBase*>(removedObj)) drag->allowOffscreen = false;
  IgnoreDrawerCollisions(removedObj, true, false);
  GameEventManager::AddGameEvent<GameEvent_ObjectDrawerChanged>(
      GameEvent_ObjectDrawerChanged::EventData(engine::Ref<LevelObject>(removedObj), engine::Ref<Drawer>()));
}

bool Drawer::ContainsObject(const LevelObject* objToTest) const {
  return Holds(ContainedObjects, objToTest);
}

// True means the pair passes through each other. AddObject asks for solid walls and a floor that
// lets the object through; RemoveObject asks for the reverse, so an object outside can cross the
// walls.
void Drawer::IgnoreDrawerCollisions(LevelObject* drawerObj, bool ignoreWalls, bool ignoreFloor) {
  if (!drawerObj) return;
  engine::Collider2D* c = drawerObj->collider.Get();
  if (!c) c = drawerObj->gameObject().GetComponent<engine::Collider2D>();
  if (!c) return;
  if (FloorCollider) engine::Physics2D::IgnoreCollision(c, FloorCollider.Get(), ignoreFloor);
  for (const engine::Ref<engine::Collider2D>& wall : WallColliders)
    if (wall) engine::Physics2D::IgnoreCollision(c, wall.Get(), ignoreWalls);
}

bool Drawer::CalculateManualIsDrawerOpen() const {
  if (!IsSlidingDrawer() || m_currentState == DrawerState::Locked ||
      m_currentState == DrawerState::Inaccessible)
    return false;
  // Judged by position, not by the stored state, since a drag moves the drawer without changing
  // it. The comparison is strict: with a threshold of 0, a drawer exactly at its closed marker is
  // not open, but one pulled out slightly is.
  return NormalizedDrawerPosition() > SufficientlyOpenThreshhold;
}

bool Drawer::IsMoving() const {
  return isBeingHeld || isBeingMoved() || IsTransitioning();
}

// ---- Overrides and listeners ----

void Drawer::ObjectClicked(const GameEventData& data) {
  if (IsTransitioning()) return;
  // A locked or inaccessible drawer cannot be pulled open by hand.
  if (data.LevelObject.Get() == this &&
      (m_currentState == DrawerState::Locked || m_currentState == DrawerState::Inaccessible))
    return;
  DragObject::ObjectClicked(data);
  if (!grabbable) ObjectReleased(data);
}

// The state is tested once, so an event listed for both unlocking and locking opens a locked
// drawer without shutting it again. A lock request ends in Closed, not Locked, and an unlock
// trigger does not act on that state.
void Drawer::ApplyTrigger(bool unlock, bool lock) {
  if (m_currentState == DrawerState::Locked && unlock)
    SetDrawerState(DrawerState::Open, true, nullptr);
  else if (m_currentState == DrawerState::Open && lock)
    SetDrawerState(DrawerState::Closed, true, nullptr);
}

void Drawer::DrawerTriggerEventControllerSolved(const GameEventData& data) {
  ObjectController* controller = data.ObjectController.Get();
  ApplyTrigger(Holds(UnlockOnSolvedControllers, controller), Holds(LockOnSolvedControllers, controller));
}

void Drawer::DrawerTriggerEventObjectPlaced(const GameEventData& data) {
  engine::GameObject* placed = data.SceneObject.Get();
  // The scene object takes precedence; the level object's game object stands in when the event has
  // none. If both are missing, placed stays null and Holds matches nothing.
  if (!placed && data.LevelObject) placed = &data.LevelObject->gameObject();
  // The listener is registered when either field is ObjectPlaced, so each side checks its own
  // field here. Otherwise a filled list would act even though its trigger is set to something
  // else.
  ApplyTrigger(UnlockEvent == DrawerTriggerEvent::ObjectPlaced && Holds(UnlockOnPlacedObjects, placed),
               LockEvent == DrawerTriggerEvent::ObjectPlaced && Holds(LockOnPlacedObjects, placed));
}

}  // namespace neatly
