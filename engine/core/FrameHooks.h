#pragma once

#include <functional>

namespace engine {

class Scene;

// Points of the frame where engine modules (input, physics, tweens, rendering) plug in.
enum class FramePhase {
  Input,        // before the start pass: read the pointer and keys
  PhysicsStep,  // once per fixed step, after every FixedUpdate
  AfterUpdate,  // after Update and routines: tweens and delayed calls
  Render,       // after LateUpdate
  PostRender,   // after the cameras rendered
  EndFrame,     // after deferred destruction
  SceneClosed,  // a scene is being torn down: drop every state tied to it
};

// Module-level hooks, registered once (usually from a static initialiser) and run by every scene.
class FrameHooks {
 public:
  using Hook = std::function<void(Scene&)>;
  // Adds a hook; lower order runs first within a phase.
  static void Register(FramePhase phase, int order, Hook hook);
  // Runs the hooks of one phase.
  static void Run(FramePhase phase, Scene& scene);
};

}  // namespace engine
