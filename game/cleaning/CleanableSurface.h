#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/cleaning/CleanableSurfaceManager.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace neatly {

// A dirty sprite of a level: names the object that wipes it and its cleaning rules, registers with the
// cleanable surface manager while enabled and tells it each frame whether its wiper is rubbing it.
class CleanableSurface : public engine::Behaviour {
 public:
  // The surface lies on a UI canvas; offsets and stroke width follow the canvas scale.
  bool IsUISurface = false;
  // Point of the wiping object that wipes, in the wiping object's local space.
  engine::Vector2 WipeOffset;
  // Share of the dirt under the stroke removed per stroke (0..1).
  float WipeStrength = 1.0f;
  // Cleaned fraction at which the surface counts as clean.
  float CleanThreshold = 0.8f;
  // Clear all remaining dirt once the threshold is met.
  bool ClearOnThresholdMet = true;
  // The dirty sprite.
  engine::Ref<engine::SpriteRenderer> SpriteRenderer;
  // The object that wipes this surface.
  engine::Ref<engine::GameObject> WipeObject;
  // The manager's state for this surface while enabled (owned by the manager).
  CleanableSurfaceManager::SurfaceDetails* SurfaceDetails = nullptr;
  // IsCleaned as of this frame.
  bool surfaceCleaned = false;
  // The area the wiper must be inside to wipe.
  engine::Ref<engine::Collider2D> m_surfaceCollider;

  const char* TypeName() const override { return "CleanableSurface"; }
  // The authored fields, IsUISurface to WipeObject.
  void Reflect(engine::FieldVisitor& v) override;

  // The cleaned fraction has reached the threshold; false while not registered.
  bool IsCleaned() const { return SurfaceDetails && SurfaceDetails->IsCleaned(); }
  // Both a wiping object and a surface collider exist.
  bool CanBeWiped() const;
  // The wiping object is held and its position lies inside the surface collider.
  bool IsBeingWiped() const;
  // Called by the manager once it drew the dirt: swaps the collider for a box fitted to the sprite.
  void OnCreated();
  // Brings the dirt back.
  void ResetDirt();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  // The manager the game manager holds, or nullptr (logged once).
  CleanableSurfaceManager* Manager();

  bool m_reportedNoManager = false;
  // The surface has no sprite to wipe; said once, then it stays out of the manager.
  bool m_reportedNoSprite = false;
};

}  // namespace neatly
