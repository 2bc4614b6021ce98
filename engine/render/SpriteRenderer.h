#pragma once

#include <memory>

#include "engine/assets/EnumField.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

// How a sprite renderer fills its area.
enum class SpriteDrawMode {
  Simple,  // the sprite at its own size
  Sliced,  // stretched to size, keeping its 9-slice border at full size
};

template <>
struct EnumTraits<SpriteDrawMode> {
  static constexpr EnumEntry<SpriteDrawMode> ENTRIES[] = {{SpriteDrawMode::Simple, "Simple"},
                                                          {SpriteDrawMode::Sliced, "Sliced"}};
};

// Draws a sprite at its transform, tinted by a colour, optionally mirrored (about the pivot) or sliced.
class SpriteRenderer : public Renderer2D {
 public:
  const char* TypeName() const override { return "SpriteRenderer"; }

  // The sprite shown (nullptr: nothing).
  const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
  // Shows a sprite (nullptr: nothing); in Simple mode size follows it.
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Multiplies the sprite's pixels.
  Color color() const { return m_color; }
  void SetColor(Color c) { m_color = c; }
  // Mirrors the sprite about its pivot, left to right.
  bool flipX() const { return m_flipX; }
  void SetFlipX(bool value) { m_flipX = value; }
  // Mirrors the sprite about its pivot, top to bottom.
  bool flipY() const { return m_flipY; }
  void SetFlipY(bool value) { m_flipY = value; }
  // Simple or Sliced.
  SpriteDrawMode drawMode() const { return m_drawMode; }
  void SetDrawMode(SpriteDrawMode mode) { m_drawMode = mode; }
  // Size in local units used by Sliced mode (the sprite's own size in Simple mode).
  Vector2 size() const { return m_size; }
  void SetSize(Vector2 s) { m_size = s; }

  // World box of the drawn sprite (a zero box at the position without a sprite).
  Bounds bounds() const override;
  void Draw(RenderContext& context) override;

  // Renderer2D fields, then sprite, color, flipX, flipY, drawMode, size.
  void Reflect(FieldVisitor& v) override;

 private:
  // Local x of the image's left and right edges and y of its bottom and top edges, flips applied.
  void LocalRect(float& left, float& bottom, float& right, float& top) const;
  // The texture to draw: the sprite's own, or the material pass applied to it.
  std::shared_ptr<Texture> DrawTexture(const Material* material);

  std::shared_ptr<Sprite> m_sprite;
  Color m_color = Color::white();
  bool m_flipX = false;
  bool m_flipY = false;
  SpriteDrawMode m_drawMode = SpriteDrawMode::Simple;
  Vector2 m_size;
  // The material pass output and what it was made from.
  std::shared_ptr<RenderTexture> m_passOutput;
  const void* m_passMaterial = nullptr;
  const void* m_passSource = nullptr;
  uint64_t m_passVersion = 0;
  uint64_t m_passTextureStamp = 0;
  uint64_t m_passSourceVersion = 0;
};

}  // namespace engine
