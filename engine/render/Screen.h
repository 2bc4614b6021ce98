#pragma once

namespace engine {

// Size of the drawable area in pixels: the window's (high-DPI aware) or the headless surface's.
struct Screen {
  static inline int width = 540;
  static inline int height = 960;
  // Pixels per inch as the platform reports it (160 when unknown).
  static inline float dpi = 160.0f;
};

}  // namespace engine
