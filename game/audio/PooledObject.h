#pragma once

#include "engine/core/Component.h"

namespace neatly {

class ObjectPool;

// Marks a copy made by an object pool and names the pool it goes back to.
class PooledObject : public engine::Behaviour {
 public:
  // The pool that made this copy.
  engine::Ref<ObjectPool> pool;

  const char* TypeName() const override { return "PooledObject"; }
};

}  // namespace neatly
