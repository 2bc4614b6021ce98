#pragma once

#include <cstdint>

namespace engine {

// The frame clock. The scene's frame loop writes it; everything else reads it.
struct Time {
  // Scaled seconds since the last frame (the fixed step inside FixedUpdate).
  static inline float deltaTime = 0.0f;
  // Real seconds since the last frame.
  static inline float unscaledDeltaTime = 0.0f;
  // Length of a physics step.
  static inline float fixedDeltaTime = 1.0f / 60.0f;
  // Multiplies game time; 0 pauses it.
  static inline float timeScale = 1.0f;
  // Scaled seconds since start-up, at the start of this frame.
  static inline float time = 0.0f;
  // Unscaled seconds since start-up, at the start of this frame.
  static inline float unscaledTime = 0.0f;
  // Scaled time of the current fixed step.
  static inline float fixedTime = 0.0f;
  // Real seconds since start-up; in headless runs the fixed frame clock drives it.
  static inline float realtimeSinceStartup = 0.0f;
  // Frames begun since start-up.
  static inline int64_t frameCount = 0;
  // Longest stretch of game time one frame may simulate.
  static inline float maximumDeltaTime = 0.3333333f;
  // True while FixedUpdate and the physics step run.
  static inline bool inFixedTimeStep = false;

  // Back to the start-up clock (tests, and each new scene).
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    time = unscaledTime = fixedTime = realtimeSinceStartup = 0.0f;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};

}  // namespace engine
