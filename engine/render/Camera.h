#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The orthographic world camera. It looks down +z from its position (z -10 in the game's scenes);
// its height is twice orthographicSize world units and its aspect follows the screen.
// Screen points are pixels with the origin at the bottom-left; viewport points run 0..1 from the
// bottom-left; z of a screen or viewport point is the distance in front of the camera.
class Camera : public Behaviour {
 public:
  using PostRenderHook = std::function<void(Camera& camera)>;

  ~Camera() override;
  const char* TypeName() const override { return "Camera"; }

  // The first enabled camera tagged "MainCamera", else the first enabled camera (creation order);
  // nullptr when there is none.
  static Camera* main();
  // Every enabled camera in creation order.
  static const std::vector<Camera*>& allCameras();

  // Half the view height in world units.
  float orthographicSize() const { return m_orthographicSize; }
  void SetOrthographicSize(float size) { m_orthographicSize = size; }
  // Width over height of the screen.
  float aspect() const;
  // Size of the drawable area in pixels (the screen's).
  int pixelWidth() const;
  int pixelHeight() const;
  // The colour behind every sprite.
  Color backgroundColor() const { return m_backgroundColor; }
  void SetBackgroundColor(Color c) { m_backgroundColor = c; }

  // World point to viewport (0..1 from the bottom-left; z the distance in front of the camera).
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // Viewport point (z: distance in front of the camera) to world.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // World point to screen pixels (origin bottom-left).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Screen pixels (origin bottom-left; z: distance in front of the camera) to world.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The world box the camera shows in the game column, at z 0.
  Bounds viewBounds() const;
  // The world box the whole drawable area shows, at z 0: wider than viewBounds when a wide window shows
  // the world beside the column (backgrounds cover this one).
  Bounds drawableViewBounds() const;

  // Adds a hook run each time this camera has rendered; returns a key for RemovePostRenderHook.
  int AddPostRenderHook(PostRenderHook hook);
  // Removes a hook added by AddPostRenderHook (safe from inside a hook).
  void RemovePostRenderHook(int key);
  // Adds a hook run after any camera has rendered, with that camera; returns a key.
  static int AddGlobalPostRenderHook(PostRenderHook hook);
  // Removes a hook added by AddGlobalPostRenderHook.
  static void RemoveGlobalPostRenderHook(int key);
  // Runs this camera's hooks, then the global ones (the render pipeline calls it after drawing).
  void RunPostRenderHooks();

  // orthographicSize, backgroundColor.
  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Hook {
    int key;
    PostRenderHook fn;
  };
  float m_orthographicSize = 5.0f;
  Color m_backgroundColor{0xF4 / 255.0f, 0xEC / 255.0f, 0xDF / 255.0f, 1.0f};
  std::vector<Hook> m_hooks;
  int m_nextHookKey = 1;
};

}  // namespace engine
