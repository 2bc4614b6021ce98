/*
 * Gives each object a rising id and an anchor that is cleared on destruction.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : m_instanceId(g_nextInstanceId++), m_anchor(std::make_shared<detail::Anchor>()) {
  m_anchor->object = this;
}

Object::~Object() {
  m_anchor->object = nullptr;
}

}  // namespace engine
