/*
 * Runs an interlude through four steps: queue, trigger, perform and end. The game event chosen by
 * triggerEvent, or a direct call, queues it; a delayed call then triggers it, and a second one
 * ends it after it has been performed. The eventDid flags record how far it has come, and
 * Level::InterludesCompleted reads the last of them to decide whether the level may finish. Start
 * and end are announced as game events, which is how InterludeAnimation learns when to play its
 * clip.
 */
#include "game/levels/Interlude.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(Interlude)

void Interlude::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("Bypass", Bypass);
  v("triggerEvent", triggerEvent);
  v("eventStartDelay", eventStartDelay);
  v("eventEndDelay", eventEndDelay);
  v("isTimedEvent", isTimedEvent);
  v("triggerChance", triggerChance);
  v("deactivateLevelOnInterlude", deactivateLevelOnInterlude);
  v("hideCursorDuringInterlude", hideCursorDuringInterlude);
  v("allowPauseDuringInterlude", allowPauseDuringInterlude);
  v("doCompleteLevel", doCompleteLevel);
}

void Interlude::Start() {
  if (LevelManager::Instance) currentLevel = LevelManager::Instance->ActiveLevelInterface;
}

void Interlude::OnEnable() {
  // Manual subscribes to nothing, so such an interlude waits for a call to QueueInterlude.
  switch (triggerEvent) {
    case TriggerEvent::LevelConditionMet:
      GameEventManager::AddEventListener<GameEvent_LevelConditionMet>(this, &Interlude::OnQueueInterlude);
      break;
    case TriggerEvent::LevelTransitionInComplete:
      GameEventManager::AddEventListener<GameEvent_LevelTransitionInComplete>(this,
                                                                              &Interlude::OnQueueInterlude);
      break;
    case TriggerEvent::LevelTransitionOutComplete:
      GameEventManager::AddEventListener<GameEvent_LevelTransitionOutComplete>(this,
                                                                               &Interlude::OnQueueInterlude);
      break;
    case TriggerEvent::ObjectPlaced:
      GameEventManager::AddEventListener<GameEvent_ObjectPlaced>(this, &Interlude::OnQueueInterlude);
      // A placement may never queue the interlude, for instance when the chance roll fails each
      // time. The met win condition then queues it without a roll, since an interlude that never
      // ends would hold the level back.
      GameEventManager::AddEventListener<GameEvent_LevelConditionMet>(this, &Interlude::CheckInterludeStatus);
      break;
    case TriggerEvent::ObjectSnapped:
      GameEventManager::AddEventListener<GameEvent_ObjectSnapped>(this, &Interlude::OnQueueInterlude);
      GameEventManager::AddEventListener<GameEvent_LevelConditionMet>(this, &Interlude::CheckInterludeStatus);
      break;
    default:
      break;
  }
}

void Interlude::OnDisable() {
  // Has to mirror OnEnable pair for pair, so triggerEvent must not change while the component is
  // enabled, or the old listener stays registered.
  switch (triggerEvent) {
    case TriggerEvent::LevelConditionMet:
      GameEventManager::RemoveEventListener<GameEvent_LevelConditionMet>(this, &Interlude::OnQueueInterlude);
      break;
    case TriggerEvent::LevelTransitionInComplete:
      GameEventManager::RemoveEventListener<GameEvent_LevelTransitionInComplete>(
          this, &Interlude::OnQueueInterlude);
      break;
    case TriggerEvent::LevelTransitionOutComplete:
      GameEventManager::RemoveEventListener<GameEvent_LevelTransitionOutComplete>(
          this, &Interlude::OnQueueInterlude);
      break;
    case TriggerEvent::ObjectPlaced:
      GameEventManager::RemoveEventListener<GameEvent_ObjectPlaced>(this, &Interlude::OnQueueInterlude);
      GameEventManager::RemoveEventListener<GameEvent_LevelConditionMet>(this,
                                                                         &Interlude::CheckInterludeStatus);
      break;
    case TriggerEvent::ObjectSnapped:
      GameEventManager::RemoveEventListener<GameEvent_ObjectSnapped>(this, &Interlude::OnQueueInterlude);
      GameEventManager::RemoveEventListener<GameEvent_LevelConditionMet>(this,
                                                                         &Interlude::CheckInterludeStatus);
      break;
    default:
      break;
  }
}

void Interlude::OnQueueInterlude(const GameEventData&) {
  // A chance of 1 or more skips the draw; with 0.25, a draw of 0.6 returns and a draw of 0.1
  // queues.
  if (triggerChance < 1.0f && engine::Random::value() > triggerChance) return;
  QueueInterlude();
}

void Interlude::CheckInterludeStatus(const GameEventData&) {
  if (!eventDidTrigger) QueueInterlude();
}

void Interlude::QueueInterlude() {
  if (eventDidComplete) return;
  // Input is locked as soon as the interlude is queued, so the lock already covers the start
  // delay.
  if (deactivateLevelOnInterlude && currentLevel) currentLevel->SetInteractable(false);
  engine::Ref<Interlude> self(this);
  interludeTrigger = engine::Tween::DelayedCall(eventStartDelay, [self] {
                       if (self) self->Trigger();
                     }).SetOwner(&gameObject());
}

void Interlude::Trigger() {
  // Set before the hook and the event, so code they reach already sees InProgress() as true.
  eventDidTrigger = true;
  OnInterludeTriggered();
  GameEventManager::AddGameEvent<GameEvent_InterludeStart>(Interlude_GameEvent::EventData(this));
  if (isTimedEvent) InterludeEventPerformed();
}

void Interlude::InterludeEventPerformed() {
  // A timed interlude and a clip can both report the moment as played; the second report returns
  // here, so the end is scheduled once.
  if (eventDidPerform) return;
  eventDidPerform = true;
  OnInterludePerformed();
  engine::Ref<Interlude> self(this);
  engine::Tween::DelayedCall(eventEndDelay, [self] {
    if (self) self->EndInterludeEvent();
  }).SetOwner(&gameObject());
}

void Interlude::EndInterludeEvent() {
  // Must be set before CompleteLevel, which asks InterludesCompleted and would otherwise find this
  // interlude still holding the level.
  eventDidComplete = true;
  OnInterludeCompleted();
  GameEventManager::AddGameEvent<GameEvent_InterludeEnd>(Interlude_GameEvent::EventData(this));
  if (doCompleteLevel && currentLevel) currentLevel->CompleteLevel();
}

}  // namespace neatly
