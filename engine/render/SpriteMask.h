#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/LiveComponents.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// Clips renderers whose mask interaction asks for it to its axis-aligned world box: the box of its
// sprite under its transform, or of a unit square at the transform when it has no sprite.
class SpriteMask : public Behaviour {
 public:
  const char* TypeName() const override { return "SpriteMask"; }

  // The sprite whose box is the mask (nullptr: a unit square).
  const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
  // The world box that masked renderers are clipped to.
  Bounds bounds() const;

  // sprite.
  void Reflect(FieldVisitor& v) override;

  // The masks enabled on active objects, in scene order; the mask pass reads it.
  static const LiveComponents<SpriteMask>& Live();

 protected:
  void LiveChanged(bool live) override;

 private:
  std::shared_ptr<Sprite> m_sprite;
};

}  // namespace engine
