#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace neatly {

// Room art (a floor, a wall) that must reach the edges of whatever the screen shows: levels are authored
// for 5.625 x 10 units, and taller screens, 3:4 tablets and wide windows show more. A stretched copy of the
// object's sprite is drawn behind it over the extra view, so the authored picture and its colliders stay
// exactly as they are and no empty band shows beside or below the room.
class RoomFill : public engine::Behaviour {
 public:
  // Reach the left and right edges of the view.
  bool fillWidth = true;
  // Reach the bottom edge (a floor), the top edge (a ceiling).
  bool fillBelow = true;
  bool fillAbove = false;

  const char* TypeName() const override { return "RoomFill"; }
  void Reflect(engine::FieldVisitor& v) override;

  // The world box the copy covers for a sprite drawn over art and a view of view (art when nothing is
  // missing).
  engine::Bounds FillBox(const engine::Bounds& art, const engine::Bounds& view) const;

 protected:
  void LateUpdate() override;

 private:
  void Refit(engine::SpriteRenderer& art, const engine::Bounds& view);

  engine::Ref<engine::SpriteRenderer> m_fill;
  // The copy's sprite (the art's with its edge kept whole) and the art sprite it was made from.
  std::shared_ptr<engine::Sprite> m_fillSprite;
  std::shared_ptr<engine::Sprite> m_fillSource;
  engine::Bounds m_fittedView;
  bool m_fitted = false;
};

}  // namespace neatly
