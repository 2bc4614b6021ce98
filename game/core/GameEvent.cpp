/*
 * Default event behaviour: immediate dispatch, and a record borrowed by address that must outlive
 * its use.
 */
#include "game/core/GameEvent.h"

namespace neatly {

EventDispatchCondition GameEvent::DispatchCondition() const {
  return EventDispatchCondition::Immediate;
}

void GameEvent::Init(const GameEventData& data) {
  Data = &data;
}

}  // namespace neatly
