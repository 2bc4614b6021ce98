#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/Vector4.h"

namespace engine {

// A region of a texture shown in the world: where its pivot sits, how many pixels make a unit, and
// an optional 9-slice border. A sprite asset "art/cup" is assets/art/cup.png with an optional sidecar
// assets/art/cup.json: {"pivot": [0.5, 0.5], "pixelsPerUnit": 200, "rect": [x, y, w, h], "border": [l, b, r,
// t]} (pivot as a fraction of the rect from its bottom-left; rect in pixels from the image's top-left; border
// in pixels). Without a sidecar: the whole image, centre pivot, 200 pixels per unit.
class Sprite {
 public:
  static constexpr float DEFAULT_PIXELS_PER_UNIT = 200.0f;

  // A sprite on a region of texture (rect in pixels from the image's top-left).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT, Vector4 border = {});
  // A sprite showing the whole texture, centre pivot.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                        float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);
  // Loads a sprite asset (cached by path); nullptr with a message naming the PNG when it is missing or
  // unreadable. Sidecar problems are logged naming the sidecar and the field; those fields keep defaults.
  static std::shared_ptr<Sprite> LoadAsset(const std::string& resourcePath, std::string& error);
  // Forgets cached sprite assets.
  static void ClearCache();

  // The resource path it was loaded from ("" for sprites made in code).
  const std::string& assetPath() const { return m_assetPath; }
  // Label for logs (the file name for assets).
  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  // The texture holding the pixels.
  const std::shared_ptr<Texture>& texture() const { return m_texture; }
  // Region of the texture in pixels, x from the left, y from the top of the image.
  Rect rect() const { return m_rect; }
  // Pivot in pixels from the bottom-left corner of rect().
  Vector2 pivot() const { return {m_pivot.x * m_rect.width, m_pivot.y * m_rect.height}; }
  // Pivot as a fraction of rect() from its bottom-left corner.
  Vector2 normalizedPivot() const { return m_pivot; }
  // Texture pixels per world unit.
  float pixelsPerUnit() const { return m_pixelsPerUnit; }
  // 9-slice border in pixels: left, bottom, right, top.
  Vector4 border() const { return m_border; }
  // True when any border side is set.
  bool hasBorder() const { return m_border.x > 0 || m_border.y > 0 || m_border.z > 0 || m_border.w > 0; }
  // Size in world units at scale 1.
  Vector2 size() const { return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit}; }
  // Box in the sprite's own space (origin at the pivot), in world units.
  Bounds bounds() const;
  // rect() in texture coordinates: x, y of the top-left corner and the size, each in [0, 1].
  Rect uvRect() const;

 private:
  Sprite() = default;
  std::shared_ptr<Texture> m_texture;
  Rect m_rect;
  Vector2 m_pivot{0.5f, 0.5f};
  float m_pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
  Vector4 m_border;
  std::string m_assetPath;
  std::string m_name;
};

}  // namespace engine
