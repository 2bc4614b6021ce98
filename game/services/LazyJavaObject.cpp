/*
 * Caches a Java object per bridge generation and looks up Java singletons by class name.
 */
#include "game/services/LazyJavaObject.h"

namespace neatly {

std::shared_ptr<engine::JavaObject> LazyJavaObject::Get() {
  uint64_t generation = engine::JavaBridge::Generation();
  // A null result is cached too, so a failed fetch is not repeated until the generation changes.
  if (m_generation != generation) {
    m_generation = generation;
    m_object = m_fetch ? m_fetch() : nullptr;
  }
  return m_object;
}

std::shared_ptr<engine::JavaObject> LazyJavaObject::FetchSingleton(const std::string& className,
                                                                   const std::string& method) {
  std::shared_ptr<engine::JavaClass> cls = engine::JavaBridge::Get().FindClass(className);
  return cls ? cls->CallStaticObject(method, className) : nullptr;
}

}  // namespace neatly
