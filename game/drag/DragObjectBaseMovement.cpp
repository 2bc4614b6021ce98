/*
 * Runs an object's movement once per physics step. While it is held, the pointer position becomes
 * a target, is clamped to the drag area and limited to the free axis, and is then applied through
 * the rigidbody or the transform. While it is not held, the object is brought back if it strays
 * offscreen, and a runaway or jittering body is brought to rest. The steps share mousePos,
 * objectPos and their previous values, so the order of reading, moving and saving matters.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/DragObjectBase.h"
#include "game/drag/GameController.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace neatly {

namespace {
LevelObject_GameEvent::EventData EventFor(DragObjectBase* object) {
  return LevelObject_GameEvent::EventData(engine::Ref<LevelObject>(object));
}
}  // namespace

void DragObjectBase::FixedUpdate() {
  // Holds a value only after a step in which the object was held; in other steps it stays empty.
  DragDelta.reset();
  // For a free object the transform leads and objectPos follows. For a held one it is the reverse:
  // UpdateObjectPosition computes objectPos first.
  if (!isBeingHeld) objectPos = transform().position();

  LevelManager* manager = LevelManager::Instance.Get();
  LevelInterface* level = manager ? manager->ActiveLevelInterface.Get() : nullptr;
  // Without a playable level the hold ends here by clearing the flag alone; DropObject is not
  // called from this path.
  if (!level || !level->interactable() || level->IsTransitioning()) {
    isBeingHeld = false;
    return;
  }

  // Saved before mousePos is overwritten, because DragDelta is the difference between the two.
  // Without a main camera mousePos keeps its old value and the delta is zero.
  const engine::Vector2 oldMousePos = mousePos;
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Vector2 screen = engine::Input::pointerPosition();
    engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    mousePos = {world.x, world.y};
  }

  if (isBeingHeld) {
    if (GameController* controller = GameController::Instance.Get()) controller->isHoldingObject = true;
    UpdateObjectPosition();
    // Measures the pointer, not the object, so it can be nonzero while the object rests against a
    // bound.
    DragDelta = mousePos - oldMousePos;
    if (isActive) {
      engine::Vector3 current = transform().position();
      engine::Vector3 target = objectPos;
      // The axis names the direction that stays free: Axis::Y keeps the current x, and Axis::X
      // keeps the current y.
      switch (lockAxis) {
        case Axis::Fixed:
          target = current;
          break;
        case Axis::Y:
          target = {current.x, objectPos.y, objectPos.z};
          break;
        case Axis::X:
          target = {objectPos.x, current.y, objectPos.z};
          break;
        case Axis::None:
          break;
      }
      // A simulated body is moved through physics, and its speed and spin are cleared so that they
      // do not build up during the drag and carry on after release. In other cases the transform
      // is set directly.
      if (rigidbody && rigidbody->simulated() && !overrideRigidbodyMovement) {
        rigidbody->MovePosition({target.x, target.y});
        rigidbody->SetAngularVelocity(0.0f);
        rigidbody->SetVelocity(engine::Vector2::zero());
      } else {
        transform().SetPosition(target);
      }
    }
    OnHeld();
    GameEventManager::AddGameEvent<GameEvent_ObjectHeld>(EventFor(this));
    prevMousePos = mousePos;
    DetectZones();
  } else {
    ReturnOnscreen();
    if (renderer && maskInsideAreas) SetMaskVisibility();
    if (rigidbody && rigidbody->simulated()) {
      // Runs after ReturnOnscreen, so it tests the position as that call left it.
      RigidbodyRunawayPrevention();
      if (doAntiJitter) DoAntiJitter();
    }
  }

  if (isBeingMoved()) {
    OnMove();
    GameEventManager::AddGameEvent<GameEvent_ObjectIsMoving>(EventFor(this));
    if (HasDependencies()) DependencyIsActive();
  }
  // Saved last, because DoAntiJitter measures this step's movement against the previous position.
  prevObjectPos = objectPos;
  prevTransformPos = transform().position();
}

// Turns the pointer into a target for the object's origin by subtracting offsetPos: pointer x 3
// with an offset of 0.5 gives 2.5. The depth is kept. Clamping comes after the subtraction, so the
// limits apply to the object and not to the pointer.
void DragObjectBase::UpdateObjectPosition() {
  engine::Vector3 current = transform().position();
  objectPos.x = mousePos.x - offsetPos.x;
  objectPos.y = lockAxis == Axis::X ? current.y : mousePos.y - offsetPos.y;
  objectPos.z = current.z;
  if (dragBounds || constrainBoundsOnscreen) {
    Helpers::ScreenEdges edges = GetDragBounds();
    objectPos.x = engine::Mathf::Clamp(objectPos.x, edges["left"], edges["right"]);
    objectPos.y = engine::Mathf::Clamp(objectPos.y, edges["bottom"], edges["top"]);
  }
  if (!(engine::Vector2(objectPos) == engine::Vector2(current)))
    GameEventManager::AddGameEvent<GameEvent_ObjectPositioned>(EventFor(this));
}

// Gives the limits for the object's origin. An active dragBounds collider takes precedence;
// otherwise the screen edges are used, narrowed only when constrainBoundsOnscreen is set.
Helpers::ScreenEdges DragObjectBase::GetDragBounds() const {
  if (!dragBounds || !dragBounds->isActiveAndEnabled()) {
    Helpers::ScreenEdges edges = Helpers::WorldScreenEdges();
    if (!constrainBoundsOnscreen) return edges;
    engine::Vector3 margin;
    if (dragBoundConfinement == BoundsConfinementType::Collider && collider)
      margin = collider->bounds().size();
    // Half the collider's size is taken off each side so that its edge, not its centre, stops at
    // the screen edge. A right edge of 9 and a width of 2 give 8. The margin is zero unless
    // confinement is by collider.
    edges["right"] -= margin.x / 2.0f;
    edges["left"] += margin.x / 2.0f;
    edges["top"] -= margin.y / 2.0f;
    edges["bottom"] += margin.y / 2.0f;
    return edges;
  }
  engine::Bounds area = dragBounds->bounds();
  engine::Vector3 shrink;
  if (dragBoundConfinement == BoundsConfinementType::Collider && collider)
    shrink = collider->bounds().extents;
  // The same idea with half sizes: an area centred at 0 with extent 5 and a collider extent of 1
  // allows -4 to 4.
  return {{"right", area.center.x + (area.extents.x - shrink.x)},
          {"left", area.center.x - (area.extents.x - shrink.x)},
          {"top", area.center.y + (area.extents.y - shrink.y)},
          {"bottom", area.center.y - (area.extents.y - shrink.y)}};
}

// A position exactly on an edge still counts as inside.
bool DragObjectBase::ObjectOutOfBounds() const {
  Helpers::ScreenEdges edges = GetDragBounds();
  engine::Vector3 p = transform().position();
  return p.x > edges["right"] || p.x < edges["left"] || p.y > edges["top"] || p.y < edges["bottom"];
}

// Moves a stray object a little each step towards the world origin, and stops as soon as its
// position is back onscreen. With an axis lock only the free coordinate heads for 0, while the
// other stays at its objectPos value.
void DragObjectBase::ReturnOnscreen() {
  engine::Vector3 p = transform().position();
  if (allowOffscreen || !Helpers::PointIsOffscreen(p, false)) return;
  // A drag area may reach beyond the screen, and an object within it is left where it is.
  if (dragBounds && dragBounds->OverlapPoint(p)) return;
  engine::Vector2 goal = engine::Vector2::zero();
  if (lockAxis == Axis::Y) goal = {objectPos.x, 0.0f};
  if (lockAxis == Axis::X) goal = {0.0f, objectPos.y};
  if (!offscreenLayer.empty()) SetCollisionLayer(offscreenLayer);
  engine::Vector2 next =
      engine::Vector2::MoveTowards({p.x, p.y}, goal, OFFSCREEN_RETURN_SPEED * engine::Time::fixedDeltaTime);
  transform().SetPosition({next.x, next.y, p.z});
}

void DragObjectBase::RigidbodyRunawayPrevention() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !rigidbody) return;
  engine::Vector3 p = transform().position();
  // Both conditions are needed: a slow object offscreen is left to ReturnOnscreen, and a fast one
  // onscreen is left alone.
  if (!Helpers::PointIsOffscreen(p, false) || rigidbody->velocity().magnitude() <= rigidbodyResetSpeed)
    return;
  // Picks the nearest of three columns to come back in. On a screen 1000 pixels wide, x 100 gives
  // 250, x 400 gives 500 and x 900 gives 750.
  const int quarter = cam->pixelWidth() / 4;
  float screenX = cam->WorldToScreenPoint(p).x;
  int column = screenX < static_cast<float>(quarter)       ? quarter
               : screenX > static_cast<float>(3 * quarter) ? 3 * quarter
                                                           : 2 * quarter;
  engine::Vector3 world = cam->ScreenToWorldPoint(
      {static_cast<float>(column), static_cast<float>(cam->pixelHeight()) + RUNAWAY_RESPAWN_HEIGHT, 0.0f});
  // The object keeps its own depth so its draw order does not jump to the camera plane.
  transform().SetPosition({world.x, world.y, p.z});
  // If the object kept its speed, the same test would pass again in the next step while it is
  // still offscreen, and it would be moved again.
  rigidbody->SetVelocity(engine::Vector2::zero());
}

// Detects a body that trembles in place: its number of contacts keeps changing while it hardly
// moves. The last JITTER_SAMPLE_COUNT contact counts are kept in a ring that overwrites its oldest
// entry.
void DragObjectBase::DoAntiJitter() {
  if (!rigidbody) return;
  std::vector<engine::ContactPoint2D> contacts;
  int count = rigidbody->GetContacts(contacts);
  m_jitterSamples[static_cast<size_t>(m_jitterSamplesIndex % JITTER_SAMPLE_COUNT)] = count;
  m_jitterSamplesIndex = (m_jitterSamplesIndex + 1) % JITTER_SAMPLE_COUNT;
  int changes = 0;
  for (int i = 0; i < JITTER_SAMPLE_COUNT; i++) {
    // The first slot is compared with the last, and adding the count keeps the index from going
    // negative. With four slots, 1, 2, 1, 2 gives 4 changes and 1, 1, 2, 2 gives 2.
    int previous = (i + JITTER_SAMPLE_COUNT - 1) % JITTER_SAMPLE_COUNT;
    if (m_jitterSamples[static_cast<size_t>(i)] != m_jitterSamples[static_cast<size_t>(previous)]) changes++;
  }
  float moved = engine::Vector3::Distance(objectPos, prevObjectPos);
  // The flag records that this freeze came from jitter, so that OnCollisionEnter2D can release the
  // body when another object touches it.
  if (changes >= MAX_JITTER_VARIATION && moved < m_movementThreshold) {
    FreezeRigidbody(true, false);
    m_antiJitterActive = true;
  }
}

}  // namespace neatly
