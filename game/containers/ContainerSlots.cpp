/*
 * Chooses a slot for an arriving object, slides it there and then lets it bob. GetAvailableSlot
 * returns an index into ContentTargetStates, SnapContent tweens the local pose towards that slot,
 * and the tween's completion starts the Bouyancy coroutine if cycles are configured. Occupancy is
 * read from ContainedObjects, so it is right only once AddContent has recorded the content.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/containers/ContainableObject.h"
#include "game/containers/Container.h"

namespace neatly {

namespace {
constexpr float TWO_PI = 6.2831855f;

int32_t IndexOf(const std::vector<engine::Ref<engine::Transform>>& slots, const engine::Transform* slot) {
  // A transform listed twice resolves to its first index, and a null argument would match an empty
  // entry.
  for (size_t i = 0; i < slots.size(); i++)
    if (slots[i].Get() == slot) return static_cast<int32_t>(i);
  return -1;
}

// Normalised linear blend of two rotations, the short way round.
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
  // A quaternion and its negative describe the same rotation; a negative dot product means the
  // blend would take the long way, so one end is flipped.
  if (engine::Quaternion::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  engine::Quaternion q(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                       a.w + (b.w - a.w) * t);
  // A straight blend falls short of unit length: halfway between rotations 90 degrees apart it is
  // about 0.92.
  return q.Normalized();
}

// Where the content's sprite pivot sits above the sprite's lower-left corner, in world units.
engine::Vector2 PivotUnits(const ContainableObject& content) {
  if (!content.renderer || !content.renderer->sprite()) return engine::Vector2::zero();
  const engine::Sprite& sprite = *content.renderer->sprite();
  // A pivot of (50, 20) at 100 pixels per unit gives (0.5, 0.2).
  return sprite.pivot() / sprite.pixelsPerUnit();
}
}  // namespace

std::vector<engine::Transform*> Container::GetUnoccupiedSlots() const {
  std::vector<engine::Transform*> free;
  for (const auto& slot : ContentTargetStates)
    if (slot && !SlotIsOccupied(slot.Get())) free.push_back(slot.Get());
  return free;
}

bool Container::SlotIsOccupied(const engine::Transform* slot) const {
  const int32_t index = IndexOf(ContentTargetStates, slot);
  // A transform that is not one of the slots counts as unoccupied.
  if (index < 0) return false;
  return std::any_of(ContainedObjects.begin(), ContainedObjects.end(),
                     [index](const ContainedObject& c) { return c.slotIndex == index; });
}

engine::Transform* Container::GetContainableSlot(const ContainableObject* content) const {
  for (const ContainedObject& c : ContainedObjects)
    if (c.obj.Get() == content && c.slotIndex >= 0 &&
        c.slotIndex < static_cast<int32_t>(ContentTargetStates.size()))
      return ContentTargetStates[static_cast<size_t>(c.slotIndex)].Get();
  return nullptr;
}

engine::Transform* Container::PriortySlotForObject(const std::vector<engine::Transform*>& availableSlots,
                                                   ContainableObject* content) const {
  if (!content) return nullptr;
  // The content's preference decides, not the order of the slots: if it prefers C, then A, and
  // just A and B are available, A is returned.
  for (const auto& preferred : content->PriorityTargetStates)
    if (preferred &&
        std::find(availableSlots.begin(), availableSlots.end(), preferred.Get()) != availableSlots.end())
      return preferred.Get();
  return nullptr;
}

int32_t Container::GetAvailableSlot(ContainableObject* content) const {
  std::vector<engine::Transform*> candidates;
  // Without OccupySlots, taken slots stay candidates and several contents can share one.
  if (OccupySlots) {
    candidates = GetUnoccupiedSlots();
  } else {
    for (const auto& slot : ContentTargetStates)
      if (slot) candidates.push_back(slot.Get());
  }
  if (candidates.empty() || !content) return -1;
  engine::Transform* chosen = PriortySlotForObject(candidates, content);
  if (!chosen) {
    const engine::Vector3 from = content->transform().position();
    // Squared distances rank the same as real ones and save the square root. On a tie the earlier
    // slot wins.
    chosen = *std::min_element(
        candidates.begin(), candidates.end(), [from](engine::Transform* a, engine::Transform* b) {
          return (a->position() - from).sqrMagnitude() < (b->position() - from).sqrMagnitude();
        });
  }
  // Candidates may have been filtered, so their positions are not slot indices. With slots A,
  // empty, C and A occupied, C is candidate 0 but index 2.
  return IndexOf(ContentTargetStates, chosen);
}

void Container::SnapContent(ContainableObject* content, int32_t slotIndex, bool immediate) {
  if (!content || slotIndex < 0 || slotIndex >= static_cast<int32_t>(ContentTargetStates.size())) return;
  engine::Transform* slot = ContentTargetStates[static_cast<size_t>(slotIndex)].Get();
  if (!slot) return;
  // Start and target are both local positions, so content and slot must share the same parent
  // space for the slide to end on the slot.
  const engine::Vector3 startPos = content->transform().localPosition();
  const engine::Quaternion startRot = content->transform().localRotation();
  engine::Vector2 pivotOffset = engine::Vector2::zero();
  if (ContainmentPlacement == ContainmentPlacementType::RestOnFloor) {
    const engine::Vector2 pivot = PivotUnits(*content);
    // Only y is shifted. A pivot of (0.5, 0.2) gives -0.2 on an unrotated slot and -0.5 on one
    // turned by 90 degrees, where the pivot's x has become its height.
    pivotOffset = {0.0f, -(slot->localRotation() * engine::Vector3(pivot.x, pivot.y, 0.0f)).y};
  }
  const engine::Vector2 target = engine::Vector2(slot->localPosition()) + pivotOffset;

  // One slot tween at a time: a content arriving while another travels stays where it came in.
  if (engine::Tween::IsTweening(snapContentTween)) return;

  // The tween can outlive the content or the slot, so the callback holds references and tests them
  // at each step.
  engine::Ref<ContainableObject> ref(content);
  engine::Ref<engine::Transform> slotRef(slot);
  const bool tracking = TrackActiveTargetForContents;
  auto onValue = [ref, slotRef, startPos, startRot, target, pivotOffset, tracking](float value) {
    ContainableObject* c = ref.Get();
    if (!c) return;
    engine::Vector3 from = startPos;
    engine::Vector2 to = target;
    if (tracking) {
      // Restarting from the current position covers a share of what is left, which arrives faster.
      // On the way from 0 to 10 with values 0.5 and 0.8, the fixed path gives 5 and 8, this one 5
      // and 9. Both end on the target at 1.
      from = c->transform().localPosition();
      if (slotRef) to = engine::Vector2(slotRef->localPosition()) + pivotOffset;
    }
    const float t = engine::Mathf::Clamp01(value);
    // Local z fades to 0 instead of the slot's z, which serves as a sorting offset.
    c->transform().SetLocalPosition(
        {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z * (1.0f - t)});
    if (slotRef) c->transform().SetLocalRotation(Nlerp(startRot, slotRef->localRotation(), t));
  };
  engine::Ref<Container> self(this);
  // An immediate placement uses the same tween with no duration, so it shares the completion step
  // below.
  snapContentTween = engine::Tween::ValueFloat(0.0f, 1.0f, immediate ? 0.0f : FinePositionTime, onValue)
                         .SetEase(engine::Ease::EaseOutCubic)
                         .SetOwner(content)
                         .OnComplete([self, ref] {
                           if (self && ref && self->MediumBouyancy.bobCount > 0 && self->isActiveAndEnabled())
                             self->StartCoroutine(self->Bouyancy(ref));
                         });
}

// The reference is taken by value because the coroutine runs on after the caller has returned.
engine::Coroutine Container::Bouyancy(engine::Ref<ContainableObject> content) {
  const ContainerMediumBouyancy bob = MediumBouyancy;
  if (!content) co_return;
  // Read once, so all cycles swing around the resting pose and do not drift.
  const float start =
      bob.rotation ? content->transform().localEulerAngles().z : content->transform().localPosition().y;
  float amplitude = bob.bobDist;
  for (int32_t cycle = 0; cycle < bob.bobCount; cycle++) {
    float remaining = bob.bobTime;
    // A bobTime of 0 skips this loop and with it the division below. After a pickup or destruction
    // the remaining cycles also fall through without waiting.
    while (remaining > 0.0f && content && !content->isBeingHeld) {
      // Clamping at 0 makes the last step land on a full turn, where the sine is practically 0, so
      // a cycle ends at the resting value whatever the frame rate.
      remaining = std::max(0.0f, remaining - engine::Time::deltaTime);
      const float phase = (1.0f - remaining / bob.bobTime) * TWO_PI;
      // With bobTime at 1 and 0.75 left, the phase is a quarter turn and the value is start plus
      // the full amplitude.
      const float value = start + std::sin(phase) * amplitude;
      engine::Transform& t = content->transform();
      if (bob.rotation) {
        engine::Vector3 e = t.localEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y, value});
      } else {
        engine::Vector3 p = t.localPosition();
        t.SetLocalPosition({p.x, value, p.z});
      }
      co_await engine::WaitForFrame{};
    }
    // A bobDist of 0.4 over three cycles swings by 0.4, 0.2 and 0.1.
    amplitude *= 0.5f;
  }
}

}  // namespace neatly
