#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/JavaBridge.h"

namespace neatly {

// A Java object fetched on first use and kept for the life of the process. It is fetched again only
// when the Java bridge itself was replaced (tests switch bridges; the app never does).
class LazyJavaObject {
 public:
  using Fetch = std::function<std::shared_ptr<engine::JavaObject>()>;

  explicit LazyJavaObject(Fetch fetch) : m_fetch(std::move(fetch)) {}

  // The object, or null when the Java side has none.
  std::shared_ptr<engine::JavaObject> Get();
  // True when the object is there.
  explicit operator bool() { return Get() != nullptr; }

  // Fetches the singleton returned by className's static method (no arguments) of the class's own type.
  static std::shared_ptr<engine::JavaObject> FetchSingleton(const std::string& className,
                                                            const std::string& method);

 private:
  Fetch m_fetch;
  std::shared_ptr<engine::JavaObject> m_object;
  uint64_t m_generation = 0;
};

}  // namespace neatly
