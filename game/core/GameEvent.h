#pragma once

#include "game/core/GameEventData.h"

namespace neatly {

// When an event may go out: at once, or only while gameplay is not paused.
enum class EventDispatchCondition { Immediate, GameplayUnpaused };

// Base of every event type; the bus creates one per raise and listeners only ever see its record.
class GameEvent {
 public:
  // The raiser's record; points at it only while the event is being delivered.
  const GameEventData* Data = nullptr;

  // When this event type may be delivered.
  virtual EventDispatchCondition DispatchCondition() const;
  // Attaches the record this event carries.
  virtual void Init(const GameEventData& data);
  virtual ~GameEvent() = default;
};

}  // namespace neatly
