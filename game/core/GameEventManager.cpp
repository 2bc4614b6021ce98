#include "game/core/GameEventManager.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace neatly {

std::unordered_map<GameEventTypeId, GameEventListener> GameEventManager::ms_eventListeners;
std::vector<GameEventManager::PendingEvent> GameEventManager::ms_pendingEvents;

namespace {

// The list a change may write to: the current one when no delivery holds it, otherwise a private copy.
std::vector<GameEventCallback>& WritableCallbacks(GameEventListener& listener) {
  if (listener.m_callbacks.use_count() > 1) {
    listener.m_callbacks = std::make_shared<std::vector<GameEventCallback>>(*listener.m_callbacks);
  }
  return *listener.m_callbacks;
}

}  // namespace

void GameEventManager::AddCallback(GameEventTypeId type, const GameEventCallback& callback) {
  WritableCallbacks(ms_eventListeners[type]).push_back(callback);
}

void GameEventManager::RemoveCallback(GameEventTypeId type, const GameEventCallback& callback) {
  auto entry = ms_eventListeners.find(type);
  if (entry == ms_eventListeners.end()) return;
  const std::vector<GameEventCallback>& current = *entry->second.m_callbacks;
  auto found = std::find(current.rbegin(), current.rend(), callback);
  if (found == current.rend()) return;
  // Position survives the copy that WritableCallbacks may make.
  const auto index = std::distance(current.begin(), std::prev(found.base()));
  std::vector<GameEventCallback>& callbacks = WritableCallbacks(entry->second);
  callbacks.erase(callbacks.begin() + index);
}

void GameEventManager::TryDispatchEvent(GameEventTypeId type, const GameEventData& data) {
  auto entry = ms_eventListeners.find(type);
  if (entry == ms_eventListeners.end()) return;
  // Holding the list pins it: listeners that add or remove during this delivery change a copy.
  const std::shared_ptr<const std::vector<GameEventCallback>> snapshot = entry->second.m_callbacks;
  for (const GameEventCallback& callback : *snapshot) callback(data);
}

void GameEventManager::TryDispatchPendingEvents() {
  // Nothing pauses gameplay, so every pending event may go; events raised meanwhile wait for the next pass.
  std::vector<PendingEvent> pending;
  pending.swap(ms_pendingEvents);
  for (const PendingEvent& event : pending) TryDispatchEvent(event.m_type, event.m_data);
}

std::size_t GameEventManager::GetCallbackCount(GameEventTypeId type) {
  auto entry = ms_eventListeners.find(type);
  return entry == ms_eventListeners.end() ? 0 : entry->second.m_callbacks->size();
}

}  // namespace neatly
