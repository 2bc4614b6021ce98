#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class SortingGroup;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace neatly {

struct GameEventData;
class LevelObject;

// Draws a flat, offset, translucent black copy of a sprite just behind it, as a sibling of the shadowed
// object so the shadow does not tilt and grow with pickups of the object's children.
class SpriteShadow : public engine::Behaviour {
 public:
  // The resource path of the shadow material; without it the default sprite material draws the shadow.
  static constexpr const char* SHADOW_MATERIAL = "Sprite Doodle Graph Translucency (No Sheer)";
  // The tag of the shadow's scene object.
  static constexpr const char* SHADOW_TAG = "Shadow";

  // Offset in world units per unit of the sprite's world scale (x).
  engine::Vector2 shadowOffset{0.15f, -0.1f};
  // Alpha of the black shadow colour.
  float shadowOpacity = 0.2f;
  // Hide the shadow once the shadowed object is placed.
  bool deactivateOnPlaced = false;
  // The object shadowed: the nearest parent tagged "Object", else this scene object, when none is set.
  engine::Ref<engine::GameObject> objectToShadow;
  // The sprite copied; its own sprite renderer when none is set at start.
  engine::Ref<engine::SpriteRenderer> spriteToShadow;
  // Kept on the sprite's sorting layer and order; its own sorting group at start (may be absent).
  engine::Ref<engine::SortingGroup> sortingGroup;
  // The shadow's scene object and renderer, created at start.
  engine::Ref<engine::GameObject> shadow;
  engine::Ref<engine::SpriteRenderer> shadowRenderer;

  // The last sprite copied.
  std::shared_ptr<engine::Sprite> m_prevSprite;
  // The shadowed object's level object, when it has one.
  engine::Ref<LevelObject> m_levelObj;

  const char* TypeName() const override { return "SpriteShadow"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Placement listener: hides the shadow when the shadowed object is placed and deactivateOnPlaced is set.
  void ObjectPlaced(const GameEventData& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Creates the shadow object next to objectToShadow.
  void CreateShadow();
  // Shows or hides the shadow object, when it exists.
  void SetShadowActive(bool active);
};

}  // namespace neatly
