#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace neatly {

class ContainableObject;

// One content of a container and the slot it was given.
struct ContainedObject {
  // Index into the container's ContentTargetStates.
  int32_t slotIndex = -1;
  // The content.
  engine::Ref<ContainableObject> obj;
};

}  // namespace neatly
