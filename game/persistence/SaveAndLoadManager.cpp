/*
 * Registers the record file store as a component; its templated loading and saving live in the
 * header.
 */
#include "game/persistence/SaveAndLoadManager.h"

#include "engine/assets/ComponentRegistry.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(SaveAndLoadManager)

}  // namespace neatly
