/*
 * Sweeps the needle with an endless tween and, on each frame it runs, passes the nearest slot's
 * multiplier to the level-complete panel. Init starts the sweep and TogglePause holds or resumes
 * it. Both the tween handle and isPaused gate Update, so a paused needle leaves the panel with the
 * last multiplier it was given.
 */
#include "game/ui/RevolvingMultiple.h"

#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/MultipleItem.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(RevolvingMultiple)

void RevolvingMultiple::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("multipleItems", multipleItems);
  v("targetArrow", targetArrow);
  v("object1", object1);
  v("object2", object2);
  v("object3", object3);
  v("object4", object4);
  v("object5", object5);
  v("moveDuration", moveDuration);
  v("completedPanel", completedPanel);
}

void RevolvingMultiple::Init() {
  isPaused = false;
  // MoveBetweenObjects overwrites the handle without cancelling, so the old sweep must end here or
  // two would pull at the same needle.
  if (moveSequence) engine::Tween::Cancel(moveSequence);
  moveSequence = 0;
  MoveBetweenObjects();
}

void RevolvingMultiple::MoveBetweenObjects() {
  if (!targetArrow) return;
  engine::SequenceHandle sequence = engine::Tween::Sequence();
  // Waypoints are read as the sweep is built, and unset ones are skipped. Five legs at the default
  // 1 second make a 5 second pass before the needle turns back.
  for (const engine::Ref<engine::Transform>& point : {object1, object2, object3, object4, object5})
    if (point) sequence.Move(*targetArrow, point->position(), moveDuration, engine::Ease::Linear);
  sequence.SetPingPong(true).SetRepeat(-1).SetOwner(this);
  moveSequence = sequence;
}

void RevolvingMultiple::TogglePause() {
  if (moveSequence) {
    if (isPaused)
      engine::Tween::Resume(moveSequence);
    else
      engine::Tween::Pause(moveSequence);
  }
  isPaused = !isPaused;
}

engine::Transform* RevolvingMultiple::FindClosestObject() const {
  if (!targetArrow) return nullptr;
  engine::Vector3 needle = targetArrow->position();
  engine::Transform* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const engine::Ref<engine::Transform>& item : multipleItems) {
    if (!item) continue;
    float d = (item->position() - needle).magnitude();
    // Strictly less, so a tie keeps the earlier slot: with the needle at 2 and slots at 1 and 3,
    // the slot listed first wins.
    if (d < best) {
      best = d;
      closest = item.Get();
    }
  }
  return closest;
}

void RevolvingMultiple::CheckPosition() {
  engine::Transform* closest = FindClosestObject();
  if (!closest) return;
  auto* item = closest->gameObject().GetComponent<MultipleItem>();
  if (!item) return;
  CompletedPanel* panel =
      completedPanel ? completedPanel.Get() : gameObject().GetComponentInParent<CompletedPanel>();
  if (panel) panel->RefreshGetUI(item->m_Multiple);
}

void RevolvingMultiple::Update() {
  if (!isPaused && moveSequence) CheckPosition();
}

}  // namespace neatly
