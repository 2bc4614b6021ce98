#pragma once

#include <array>
#include <cstddef>
#include <cstring>

#include "game/core/GameEventData.h"

namespace neatly {

// Identifies an event type in the listener registry; the address of a per-type tag, so lookups never hash
// type names.
using GameEventTypeId = const void*;

namespace detail {
template <typename T>
inline constexpr char GAME_EVENT_TYPE_TAG = 0;
}  // namespace detail

// The registry key of event type T.
template <typename T>
constexpr GameEventTypeId GameEventTypeIdOf() {
  return &detail::GAME_EVENT_TYPE_TAG<T>;
}

// One registered handler: its owner, the handler's bytes and how to call it. Two callbacks are the same
// registration exactly when all three match, so the same handler of two owners is two callbacks.
struct GameEventCallback {
  // Room for a member-function pointer, the widest handler we store.
  static constexpr std::size_t HANDLER_BYTES = 2 * sizeof(void*);
  // Calls the handler stored in a callback.
  using Invoker = void (*)(const GameEventCallback& callback, const GameEventData& data);

  const void* m_owner = nullptr;
  std::array<unsigned char, HANDLER_BYTES> m_handler{};
  Invoker m_invoke = nullptr;

  // Delivers one record to the handler.
  void operator()(const GameEventData& data) const { m_invoke(*this, data); }
  // Same owner, same handler.
  bool operator==(const GameEventCallback& other) const = default;

  // A member function called on its owner object.
  template <typename Class>
  static GameEventCallback FromMember(Class* owner, void (Class::*handler)(const GameEventData&)) {
    static_assert(sizeof(handler) <= HANDLER_BYTES, "member-function pointers are wider than expected");
    GameEventCallback callback;
    callback.m_owner = owner;
    std::memcpy(callback.m_handler.data(), &handler, sizeof(handler));
    callback.m_invoke = &InvokeMember<Class>;
    return callback;
  }

  // A free function (or captureless lambda) registered under an owner key that tells registrations apart.
  static GameEventCallback FromFunction(const void* ownerKey, void (*handler)(const GameEventData&)) {
    static_assert(sizeof(handler) <= HANDLER_BYTES, "function pointers are wider than expected");
    GameEventCallback callback;
    callback.m_owner = ownerKey;
    std::memcpy(callback.m_handler.data(), &handler, sizeof(handler));
    callback.m_invoke = &InvokeFunction;
    return callback;
  }

 private:
  template <typename Class>
  static void InvokeMember(const GameEventCallback& callback, const GameEventData& data) {
    void (Class::*handler)(const GameEventData&);
    std::memcpy(&handler, callback.m_handler.data(), sizeof(handler));
    // The owner was stored from a non-const pointer in FromMember.
    Class* owner = static_cast<Class*>(const_cast<void*>(callback.m_owner));
    (owner->*handler)(data);
  }

  static void InvokeFunction(const GameEventCallback& callback, const GameEventData& data) {
    void (*handler)(const GameEventData&);
    std::memcpy(&handler, callback.m_handler.data(), sizeof(handler));
    handler(data);
  }
};

}  // namespace neatly
