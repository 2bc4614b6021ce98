#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/assets/EnumField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {

class FieldVisitor;

// Draws a sprite (or a plain colour without one) in its rectangle: stretched, nine-sliced by the
// sprite's border, or filled part-way.
class Image : public Graphic {
 public:
  const char* TypeName() const override { return "Image"; }

  // How the sprite covers the rectangle.
  enum class Type { Simple, Sliced, Filled };

  const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Authored as "imageType".
  Type type = Type::Simple;
  // Filled: how the fill grows, and for radial fills which way it turns.
  FillMethod fillMethod = FillMethod::Horizontal;
  // See FillOrigin.
  int32_t fillOrigin = 0;
  bool fillClockwise = true;
  // Sliced: whether the middle piece is drawn.
  bool fillCenter = true;
  // Simple and filled: shrink to the sprite's aspect inside the rectangle, about the pivot.
  bool preserveAspect = false;
  // Sliced: divides the border size (2 draws the corners at half size).
  float pixelsPerUnitMultiplier = 1.0f;

  // Portion shown when filled, 0..1.
  float fillAmount() const { return m_fillAmount; }
  void SetFillAmount(float value);

  // Sizes the rectangle to the sprite's pixels at the canvas's reference pixels per unit.
  void SetNativeSize();
  // The local rectangle the sprite covers after preserveAspect.
  Rect DrawRect() const;

  void PopulateMesh(UIMesh& mesh) override;
  // Also moves when one of the public fields above was changed since the last call.
  uint64_t meshVersion() override;
  float preferredWidth() override;
  float preferredHeight() override;

  void Reflect(FieldVisitor& v) override;

 private:
  // Canvas units per sprite pixel.
  float UnitsPerPixel(float referencePixelsPerUnit) const;
  float ReferencePixelsPerUnit() const;

  std::shared_ptr<Sprite> m_sprite;
  float m_fillAmount = 1.0f;

  // The public fields as meshVersion last saw them.
  struct Fields {
    Type type;
    FillMethod fillMethod;
    int32_t fillOrigin;
    bool fillClockwise, fillCenter, preserveAspect;
    float pixelsPerUnitMultiplier;
    bool operator==(const Fields&) const = default;
  };
  Fields m_seenFields{};

  // An image is drawn every frame but its shape rarely changes: the quads of the last draw are kept
  // with everything they were worked out from (rectangle, uv, type, fill, borders) and reused while
  // that stays the same.
  std::array<float, 22> m_geometryKey{};
  bool m_hasGeometry = false;
  std::vector<UIQuad> m_geometry;
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::Image::Type> {
  using T = engine::Image::Type;
  static constexpr EnumEntry<T> ENTRIES[] = {
      {T::Simple, "Simple"}, {T::Sliced, "Sliced"}, {T::Filled, "Filled"}};
};
