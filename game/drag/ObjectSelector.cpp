/*
 * Chooses a level object near the pointer and records it as the selection, using the current
 * level's object list as the source. Update passes through CanSelect to SelectObject, which hands
 * the search to a selection group, a directional search or an axis search. The two searches draw
 * their candidates from FilterSelectableObjects, and a find goes to OnObjectSelected, which starts
 * the cooldown that closes CanSelect. Nothing can be picked until a transition-in event has
 * supplied the level or currentLevel has been set in another way.
 */
#include "game/drag/ObjectSelector.h"

#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/platform/App.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/drag/DragObject.h"
#include "game/drag/SelectionGroup.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelObject.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(ObjectSelector)

namespace {

// Returns zero for a vector shorter than MIN_LENGTH, which avoids dividing by a length of zero.
engine::Vector2 Normalised(engine::Vector2 v) {
  float length = v.magnitude();
  return length < ObjectSelector::MIN_LENGTH ? engine::Vector2::zero()
                                             : engine::Vector2(v.x / length, v.y / length);
}

// For two unit vectors this is the cosine of the angle between them: 1 for the same direction, 0
// at right angles, negative when they point apart.
float Dot(engine::Vector2 a, engine::Vector2 b) {
  return a.x * b.x + a.y * b.y;
}

// The stack axis of a target-seeking drag object, None for every other object.
Axis StackAxisOf(const LevelObject* obj) {
  const auto* drag = dynamic_cast<const DragObject*>(obj);
  return drag ? drag->stackAxis : Axis::None;
}

}  // namespace

void ObjectSelector::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("currentLevel", currentLevel);
  v("selectCooldownTime", selectCooldownTime);
  v("dotThreshhold", dotThreshhold);
}

void ObjectSelector::Start() {
  GameEventManager::AddEventListener<GameEvent_LevelTransitionInComplete>(
      this, &ObjectSelector::LevelTransitionInComplete);
  // Remembered so that OnDestroy removes the listener only if Start has added it.
  m_subscribed = true;
}

void ObjectSelector::OnDestroy() {
  // The listener stays for the selector's whole life; the bus must not call it once the selector is gone.
  if (!m_subscribed) return;
  GameEventManager::RemoveEventListener<GameEvent_LevelTransitionInComplete>(
      this, &ObjectSelector::LevelTransitionInComplete);
  m_subscribed = false;
}

void ObjectSelector::LevelTransitionInComplete(const GameEventData& data) {
  LevelManager* manager = LevelManager::Instance.Get();
  // Transition events of a level other than the active one are ignored, and the previous level is
  // kept.
  if (manager && data.LevelInterface && data.LevelInterface == manager->ActiveLevelInterface)
    currentLevel = data.LevelInterface;
}

engine::Vector2 ObjectSelector::ReadArrowKeys() {
  auto axis = [](engine::Key negative, engine::Key positive) {
    // Opposite keys held together cancel out: 1 - 1 = 0.
    return (engine::Input::GetKey(positive) ? 1.0f : 0.0f) - (engine::Input::GetKey(negative) ? 1.0f : 0.0f);
  };
  return {axis(engine::Key::Left, engine::Key::Right), axis(engine::Key::Down, engine::Key::Up)};
}

bool ObjectSelector::CanSelect() const {
  GameManager* game = GameManager::Instance.Get();
  LevelManager* manager = LevelManager::Instance.Get();
  if (!game || !game->IsPlayingState() || selectCooldown) return false;
  // The manager and its active state are checked before the level interface is dereferenced.
  if (!manager || !manager->Active() || !manager->ActiveLevelInterface->interactable()) return false;
  return currentLevel && !currentLevel->allLevelObjects().empty();
}

void ObjectSelector::Update() {
  if (engine::App::Options().dev) {
    engine::Vector2 arrows = ReadArrowKeys();
    AxisHorizontal = arrows.x;
    AxisVertical = arrows.y;
  }
  if (!CanSelect()) return;
  SelectObject({-1.0f, 0.0f});
  if (AxisHorizontal != 0.0f || AxisVertical != 0.0f) SelectObject({AxisHorizontal, AxisVertical});
}

// The kind of search depends on the stored axis values, not on the direction passed in. Axis input
// searches by direction unless the group is iterate-only; without axis input, a group is stepped
// through and an ungrouped object leads to the axis search. When nothing is found, the selection
// and the cooldown stay as they were.
void ObjectSelector::SelectObject(engine::Vector2 direction) {
  LevelObject* closest = ClosestObjectToCursor();
  SelectionGroup* group = closest ? closest->gameObject().GetComponentInParent<SelectionGroup>() : nullptr;
  // An object outside a group's hierarchy can still be listed as its member, so the level's groups
  // are asked next.
  if (closest && !group && currentLevel) {
    for (SelectionGroup* candidate : currentLevel->gameObject().GetComponentsInChildren<SelectionGroup>())
      if (candidate->Contains(closest)) group = candidate;
  }

  bool axisInput = AxisHorizontal != 0.0f || AxisVertical != 0.0f;
  LevelObject* result = nullptr;
  if (axisInput && (!group || !group->IterateOnly())) {
    result = GetClosestObjectInDirection(direction);
  } else if (group) {
    // Stepping reads the sign of x, so a top-to-bottom group needs the vertical value moved there.
    // Down, (0, -1), becomes x = -1 and steps to the previous member; left at x = 0 it would step
    // to the next.
    if (group->selectionType == SelectionGroup::SelectionType::TopToBottom && AxisVertical != 0.0f)
      direction.x = direction.y;
    result = group->GetNextSelection(direction.x < 0.0f
                                         ? SelectionGroup::SelectionBehaviour::PrevOfClosestToCursor
                                         : SelectionGroup::SelectionBehaviour::NextOfClosestToCursor);
  } else {
    result = GetClosestObjectAlongAxis(direction);
  }
  if (result) OnObjectSelected(result);
}

// A null object clears the selection without starting a cooldown.
void ObjectSelector::OnObjectSelected(LevelObject* obj) {
  m_selectedObject = obj;
  if (!obj) return;
  selectCooldown = true;
  engine::Ref<ObjectSelector> self(this);
  m_selectCooldownCall = engine::Tween::DelayedCall(selectCooldownTime, [self] {
                           // The selector may be destroyed before the delay ends, hence the test.
                           if (self) self->selectCooldown = false;
                         }).SetOwner(&gameObject());
}

LevelObject* ObjectSelector::ClosestObjectToCursor() const {
  if (!currentLevel) return nullptr;
  engine::Vector2 pointer = SelectionGroup::PointerWorldPosition();
  LevelObject* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const engine::Ref<LevelObject>& ref : currentLevel->allLevelObjects()) {
    LevelObject* obj = ref.Get();
    if (!obj) continue;
    engine::Vector3 p = obj->transform().position();
    // Squared distances order the objects just as real ones would and save the square root. On a
    // tie the earlier object in the list stays.
    float distance = (engine::Vector2(p.x, p.y) - pointer).sqrMagnitude();
    if (distance < best) {
      best = distance;
      closest = obj;
    }
  }
  return closest;
}

std::vector<LevelObject*> ObjectSelector::FilterSelectableObjects() const {
  std::vector<LevelObject*> selectable;
  if (!currentLevel) return selectable;
  engine::Vector2 pointer = SelectionGroup::PointerWorldPosition();
  // A ray of zero length tests the single point under the pointer.
  engine::RaycastHit2D probe =
      engine::Physics2D::Raycast(pointer, engine::Vector2::zero(), 0.0f, engine::Physics2D::ALL_LAYERS);
  // The probe belongs to the level object that owns the collider under the pointer.
  const LevelObject* underPointer =
      probe ? probe.collider->gameObject().GetComponentInParent<LevelObject>(true) : nullptr;
  for (const engine::Ref<LevelObject>& ref : currentLevel->allLevelObjects()) {
    LevelObject* obj = ref.Get();
    if (!obj) continue;
    // Leaving out the object under the pointer lets a search move away from it, unless that object
    // allows being selected from within.
    if (obj == underPointer && !obj->allowSelectFromWithin) continue;
    if (obj->Placed() && !obj->allowSelectPlaced) continue;
    if (obj->PreventSelection()) continue;
    if (!obj->gameObject().activeInHierarchy()) continue;
    // An object without a collider passes; one whose collider is disabled does not.
    if (obj->collider && !obj->collider->enabled()) continue;
    selectable.push_back(obj);
  }
  return selectable;
}

LevelObject* ObjectSelector::GetClosestObjectInDirection(engine::Vector2 direction) const {
  engine::Vector2 d = Normalised(direction);
  engine::Vector2 pointer = SelectionGroup::PointerWorldPosition();
  LevelObject* kept = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (LevelObject* obj : FilterSelectableObjects()) {
    // Stacked objects are found along their stacking axis.
    Axis axis = StackAxisOf(obj);
    // The first stacked object met ends this scan and hands the whole search to the axis version.
    if (axis == Axis::X) return GetClosestObjectAlongAxis({direction.x, 0.0f});
    if (axis == Axis::Y) return GetClosestObjectAlongAxis({0.0f, direction.y});
    engine::Vector2 v = obj->SelectionPoint() - pointer;
    float distance = v.magnitude();
    engine::Vector2 u =
        distance <= MIN_LENGTH ? engine::Vector2::zero() : engine::Vector2(v.x / distance, v.y / distance);
    float dot = Dot(d, u);
    // With a positive threshold this also keeps zero and negative cosines out of the division
    // below. An object right at the pointer has a zero vector, so its cosine is 0 and it is
    // dropped.
    if (dot < dotThreshhold) continue;
    float score = distance / dot;
    // On equal scores the later object wins.
    if (score <= best) {
      best = score;
      kept = obj;
    }
  }
  return kept;
}

// Measures distance along one axis and ignores the sideways offset. With the pointer at (0, 0) and
// direction (1, 0), an object at (2, 5) has distance 2 and beats one at (3, 0).
LevelObject* ObjectSelector::GetClosestObjectAlongAxis(engine::Vector2 direction) const {
  engine::Vector2 pointer = SelectionGroup::PointerWorldPosition();
  LevelObject* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (LevelObject* obj : FilterSelectableObjects()) {
    // A vertical stack is stepped through with horizontal input.
    if (StackAxisOf(obj) == Axis::Y && direction.y == 0.0f) direction = {0.0f, direction.x};
    engine::Vector2 point = obj->SelectionPoint();
    engine::Vector2 u = Normalised(point - pointer);
    // Drops objects behind the pointer, exactly sideways of it or at the same point.
    if (Dot(Normalised(direction), u) <= 0.0f) continue;
    // A non-zero vertical part makes the vertical axis the measured one, even for a diagonal
    // direction.
    float distance = direction.y != 0.0f ? std::fabs(point.y - pointer.y) : std::fabs(point.x - pointer.x);
    if (distance < best) {
      best = distance;
      closest = obj;
    }
  }
  return closest;
}

}  // namespace neatly
