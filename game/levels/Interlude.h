/*
 * Describes an interlude by its authored settings, its progress flags and the hooks a subclass can
 * override. The settings pick the event that queues it and the delays around it, the flags turn
 * from false to true as it advances, and the hooks run at trigger, performance and end.
 */
#pragma once

#include <cstdint>

#include "engine/assets/EnumField.h"
#include "engine/core/Component.h"

namespace neatly {

class LevelInterface;
class LevelRandomizer;
struct GameEventData;

// What queues an interlude.
enum class TriggerEvent : int32_t {
  Manual = 0,
  LevelConditionMet = 1,
  LevelScoreChanged = 2,
  LevelTransitionInComplete = 3,
  LevelTransitionOutComplete = 4,
  ObjectPlaced = 5,
  ObjectSnapped = 6,
};

// A scripted moment inside a level that holds completion back until it has played.
class Interlude : public engine::Behaviour {
 public:
  // Lets the level complete without waiting for this interlude; LevelInterface::SkipLevel sets it.
  bool Bypass = false;
  TriggerEvent triggerEvent = TriggerEvent::LevelConditionMet;
  float eventStartDelay = 1.0f;
  float eventEndDelay = 1.0f;
  // When true, Trigger performs the interlude itself; otherwise something else has to call
  // InterludeEventPerformed to bring it to its end.
  bool isTimedEvent = false;
  // Rolled in OnQueueInterlude when below 1; a direct QueueInterlude call ignores it.
  float triggerChance = 1.0f;
  bool deactivateLevelOnInterlude = true;
  bool hideCursorDuringInterlude = false;
  bool allowPauseDuringInterlude = true;
  bool doCompleteLevel = false;
  bool eventDidTrigger = false;
  bool eventDidPerform = false;
  bool eventDidComplete = false;
  engine::Ref<LevelInterface> currentLevel;
  int32_t interludeTrigger = 0;

  const char* TypeName() const override { return "Interlude"; }
  void Reflect(engine::FieldVisitor& v) override;

  // False during the start delay, because the flag is set by Trigger and not by QueueInterlude.
  bool InProgress() const { return eventDidTrigger && !eventDidComplete; }
  // Schedules the trigger step after the start delay.
  void QueueInterlude();
  // The scripted moment has played: end after the end delay.
  virtual void InterludeEventPerformed();
  void EndInterludeEvent();
  void OnQueueInterlude(const GameEventData& data);
  void CheckInterludeStatus(const GameEventData& data);
  virtual void OnLevelRandomized(LevelRandomizer*) {}
  // Plays the interlude at once (development aid).
  virtual void TestInterlude() { QueueInterlude(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override {}
  virtual void OnInterludeTriggered() {}
  virtual void OnInterludePerformed() {}
  virtual void OnInterludeCompleted() {}

 private:
  void Trigger();
};

}  // namespace neatly

// A new TriggerEvent value needs an entry here, and a case in both OnEnable and OnDisable if a
// game event queues it.
template <>
struct engine::EnumTraits<neatly::TriggerEvent> {
  using T = neatly::TriggerEvent;
  static constexpr EnumEntry<T> ENTRIES[] = {{T::Manual, "Manual"},
                                             {T::LevelConditionMet, "LevelConditionMet"},
                                             {T::LevelScoreChanged, "LevelScoreChanged"},
                                             {T::LevelTransitionInComplete, "LevelTransitionInComplete"},
                                             {T::LevelTransitionOutComplete, "LevelTransitionOutComplete"},
                                             {T::ObjectPlaced, "ObjectPlaced"},
                                             {T::ObjectSnapped, "ObjectSnapped"}};
};
