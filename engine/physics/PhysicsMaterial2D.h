#pragma once

#include <memory>
#include <string>

namespace engine {

class FieldVisitor;

// Surface settings shared by bodies and colliders; authored as a JSON asset {"friction", "bounciness"}.
// Changing a material that is already in use takes effect when it is assigned again.
class PhysicsMaterial2D {
 public:
  PhysicsMaterial2D() = default;
  PhysicsMaterial2D(float friction, float bounciness) : friction(friction), bounciness(bounciness) {}

  // Loads (once per path) the material asset at resourcePath; nullptr with the reason in error.
  static std::shared_ptr<PhysicsMaterial2D> LoadAsset(const std::string& resourcePath, std::string& error);
  // The resource path it came from ("" for materials made in code).
  const std::string& assetPath() const { return m_assetPath; }

  // Lists the authored fields.
  void Reflect(FieldVisitor& v);

  // Sliding resistance, 0 (ice) and up.
  float friction = 0.4f;
  // How much speed a contact gives back, 0 (dead) to 1 (elastic).
  float bounciness = 0.0f;

 private:
  std::string m_assetPath;
};

}  // namespace engine
