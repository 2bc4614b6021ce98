#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/core/GameEvent.h"
#include "game/core/GameEventCallback.h"
#include "game/core/GameEventData.h"

namespace neatly {

// The listeners of one event type, in registration order. Deliveries hold the list they started with, so
// changes made while one runs go into a fresh list and take effect from the next event.
struct GameEventListener {
  std::shared_ptr<std::vector<GameEventCallback>> m_callbacks =
      std::make_shared<std::vector<GameEventCallback>>();
};

// The process-wide, synchronous event bus: raisers and listeners meet only through event types.
class GameEventManager {
 public:
  GameEventManager() = delete;

  // Registers owner->handler for events of exactly type T; registering twice makes it run twice.
  template <typename T, typename Owner, typename Class>
  requires std::derived_from<T, GameEvent> && std::convertible_to<Owner*, Class*>
  static void AddEventListener(Owner* owner, void (Class::*handler)(const GameEventData&)) {
    AddCallback(GameEventTypeIdOf<T>(), GameEventCallback::FromMember<Class>(owner, handler));
  }

  // Registers a free function for events of exactly type T, told apart from others by ownerKey.
  template <typename T>
  requires std::derived_from<T, GameEvent>
  static void AddEventListener(const void* ownerKey, void (*handler)(const GameEventData&)) {
    AddCallback(GameEventTypeIdOf<T>(), GameEventCallback::FromFunction(ownerKey, handler));
  }

  // Removes the most recent registration of owner->handler for T; does nothing when there is none.
  template <typename T, typename Owner, typename Class>
  requires std::derived_from<T, GameEvent> && std::convertible_to<Owner*, Class*>
  static void RemoveEventListener(Owner* owner, void (Class::*handler)(const GameEventData&)) {
    RemoveCallback(GameEventTypeIdOf<T>(), GameEventCallback::FromMember<Class>(owner, handler));
  }

  // Removes the most recent registration of a free function under ownerKey for T.
  template <typename T>
  requires std::derived_from<T, GameEvent>
  static void RemoveEventListener(const void* ownerKey, void (*handler)(const GameEventData&)) {
    RemoveCallback(GameEventTypeIdOf<T>(), GameEventCallback::FromFunction(ownerKey, handler));
  }

  // Raises an event of type T: every listener of T runs with this record before the call returns.
  template <typename T>
  requires std::derived_from<T, GameEvent> && std::default_initializable<T>
  static void AddGameEvent(const GameEventData& data) {
    T event;
    event.Init(data);
    TryDispatchEvent(GameEventTypeIdOf<T>(), *event.Data);
  }

  // The per-frame pass over events left pending. Raises deliver at once, so it finds the list empty.
  static void TryDispatchPendingEvents();

  // How many callbacks are registered for exactly type T.
  template <typename T>
  static std::size_t GetListenerCount() {
    return GetCallbackCount(GameEventTypeIdOf<T>());
  }

  // Whether type T has ever had a listener (entries outlive their last callback).
  template <typename T>
  static bool HasListenerEntry() {
    return ms_eventListeners.contains(GameEventTypeIdOf<T>());
  }

 private:
  // An event held back until its dispatch condition holds.
  struct PendingEvent {
    GameEventTypeId m_type;
    GameEventData m_data;
  };

  static void AddCallback(GameEventTypeId type, const GameEventCallback& callback);
  static void RemoveCallback(GameEventTypeId type, const GameEventCallback& callback);
  static void TryDispatchEvent(GameEventTypeId type, const GameEventData& data);
  static std::size_t GetCallbackCount(GameEventTypeId type);

  static std::unordered_map<GameEventTypeId, GameEventListener> ms_eventListeners;
  static std::vector<PendingEvent> ms_pendingEvents;
};

}  // namespace neatly
