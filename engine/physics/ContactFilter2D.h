#pragma once

#include <cstdint>

namespace engine {

// Which colliders a query or contact lookup accepts. A default filter accepts everything, triggers included.
struct ContactFilter2D {
  // Accept trigger colliders.
  bool useTriggers = true;
  // Accept only colliders whose object's layer is in layerMask.
  bool useLayerMask = false;
  // Layers accepted when useLayerMask is set (bit n is layer n).
  uint32_t layerMask = 0xFFFFFFFFu;

  // A filter that accepts everything.
  static ContactFilter2D NoFilter() { return {}; }
  // Turns the layer filter on with mask.
  ContactFilter2D& SetLayerMask(uint32_t mask) {
    layerMask = mask;
    useLayerMask = true;
    return *this;
  }
  // Turns the layer filter off.
  ContactFilter2D& ClearLayerMask() {
    useLayerMask = false;
    return *this;
  }
  // True when a collider on layer with the given trigger flag passes.
  bool Accepts(int layer, bool isTrigger) const {
    if (isTrigger && !useTriggers) return false;
    return !useLayerMask || ((layerMask >> layer) & 1u) != 0;
  }
};

}  // namespace engine
