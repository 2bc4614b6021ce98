/*
 * Registers PooledObject as a component; ObjectPool::CreateInstance adds it and fills in its pool.
 */
#include "game/audio/PooledObject.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/audio/ObjectPool.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(PooledObject)

}  // namespace neatly
