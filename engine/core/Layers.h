#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

// The 32 named collision layers; project settings may rename them at start-up.
class Layers {
 public:
  static constexpr int COUNT = 32;
  // The layer number of a name, or -1 when no layer has it.
  static int NameToLayer(const std::string& name);
  // The name of a layer ("" when unnamed or out of range).
  static std::string LayerToName(int layer);
  // Names a layer (project settings).
  static void SetName(int layer, const std::string& name);
  // A mask with the bits of the named layers set; unknown names are ignored.
  static uint32_t GetMask(std::initializer_list<const char*> names);

 private:
  static std::array<std::string, COUNT>& Names();
};

}  // namespace engine
