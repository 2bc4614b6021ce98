/*
 * Maps layer numbers to names and back through one shared table, in which an empty string marks an
 * unnamed layer.
 */
#include "engine/core/Layers.h"

#include <cstdint>

namespace engine {

std::array<std::string, Layers::COUNT>& Layers::Names() {
  static std::array<std::string, COUNT> names = [] {
    std::array<std::string, COUNT> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

int Layers::NameToLayer(const std::string& name) {
  // Without this check an empty name would match the first unnamed slot, 3 by default.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < COUNT; i++)
    if (names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= COUNT) return "";
  return Names()[layer];
}

void Layers::SetName(int layer, const std::string& name) {
  if (layer >= 0 && layer < COUNT) Names()[layer] = name;
}

uint32_t Layers::GetMask(std::initializer_list<const char*> names) {
  uint32_t mask = 0;
  for (const char* n : names) {
    int l = NameToLayer(n);
    // With the default names, Water and UI give 1 << 4 | 1 << 5, which is 48.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

}  // namespace engine
