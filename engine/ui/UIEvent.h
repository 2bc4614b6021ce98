#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks fired together (a button's onClick, a toggle's onValueChanged).
// Listeners added or removed while it fires take effect from the next Invoke.
template <typename... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds a listener; returns a key for RemoveListener.
  int AddListener(Listener listener) {
    m_listeners.push_back({m_nextKey, std::move(listener)});
    return m_nextKey++;
  }
  // Removes the listener added under key; false when there is none.
  bool RemoveListener(int key) {
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
      if (it->first == key) {
        m_listeners.erase(it);
        return true;
      }
    return false;
  }
  // Removes every listener.
  void RemoveAllListeners() { m_listeners.clear(); }
  // Number of listeners.
  size_t GetListenerCount() const { return m_listeners.size(); }
  // Calls every listener in the order they were added.
  void Invoke(Args... args) const {
    auto snapshot = m_listeners;
    for (auto& entry : snapshot) entry.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> m_listeners;
  int m_nextKey = 1;
};

}  // namespace engine
