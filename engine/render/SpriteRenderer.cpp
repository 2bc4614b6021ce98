/*
 * Turns a sprite, its transform and a tint into textured quads. Draw gets its texture from
 * DrawTexture, which may run a material pass and keeps the output between frames, then takes the
 * flipped local edges from LocalRect and emits one quad, or up to nine for a sliced sprite with a
 * border. The box from bounds is built on the same LocalRect, so it follows the same size, pivot
 * and flips as the drawing.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
  m_sprite = std::move(sprite);
  // In Sliced mode the size belongs to the caller, so a new sprite leaves it alone.
  if (m_drawMode == SpriteDrawMode::Simple) m_size = m_sprite ? m_sprite->size() : Vector2();
}

void SpriteRenderer::LocalRect(float& left, float& bottom, float& right, float& top) const {
  Vector2 pivot = m_sprite->normalizedPivot();
  Vector2 s = m_drawMode == SpriteDrawMode::Sliced ? m_size : m_sprite->size();
  left = -pivot.x * s.x;
  bottom = -pivot.y * s.y;
  right = left + s.x;
  top = bottom + s.y;
  // Mirroring about the pivot: the image's left edge lands on the right (left > right then).
  if (m_flipX) {
    left = -left;
    right = -right;
  }
  if (m_flipY) {
    bottom = -bottom;
    top = -top;
  }
}

Bounds SpriteRenderer::bounds() const {
  const Transform& t = transform();
  if (!m_sprite) return Bounds(t.position(), Vector3::zero());
  float l, b, r, tp;
  LocalRect(l, b, r, tp);
  const Matrix4x4& m = t.localToWorldMatrix();
  Vector3 corners[4] = {m.MultiplyPoint({l, b, 0}), m.MultiplyPoint({r, b, 0}), m.MultiplyPoint({r, tp, 0}),
                        m.MultiplyPoint({l, tp, 0})};
  Vector3 lo = corners[0], hi = corners[0];
  for (const Vector3& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
  }
  Bounds out;
  out.SetMinMax(lo, hi);
  return out;
}

std::shared_ptr<Texture> SpriteRenderer::DrawTexture(const Material* material) {
  const std::shared_ptr<Texture>& source = m_sprite->texture();
  // With no pass to run, the sprite's own texture is drawn. Dropping the old output frees it and
  // makes a later pass count as stale.
  if (!material || !Material::FindPass(material->shader(), 0)) {
    m_passOutput.reset();
    return source;
  }
  // The pass runs again only when the material, its textures or the sprite's pixels changed.
  bool stale = !m_passOutput || m_passMaterial != material || m_passVersion != material->version() ||
               m_passTextureStamp != material->textureStamp() || m_passSource != source.get() ||
               m_passSourceVersion != source->version() || m_passOutput->width() != source->width() ||
               m_passOutput->height() != source->height();
  if (stale) {
    if (!m_passOutput || m_passOutput->width() != source->width() ||
        m_passOutput->height() != source->height())
      m_passOutput =
          RenderTexture::Create(source->width(), source->height(), gameObject().GetName() + " material");
    // A failed allocation falls back to the unprocessed sprite. The output stays null, so the next
    // draw tries again.
    if (!m_passOutput) return source;
    m_passOutput->Clear();
    m_passOutput->Blit(source.get(), *material, 0);
    // Recorded only after the blit, so these values describe what the output really holds. The
    // pointers are compared and not followed.
    m_passMaterial = material;
    m_passVersion = material->version();
    m_passTextureStamp = material->textureStamp();
    m_passSource = source.get();
    m_passSourceVersion = source->version();
  }
  return m_passOutput;
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (!m_sprite || !m_sprite->texture()) return;
  const Material* material = activeMaterial();
  std::shared_ptr<Texture> texture = DrawTexture(material);
  Color tint = m_color;
  // The material's colour goes into the tint only when there is no pass, since a pass is handed
  // the whole material.
  if (material && material->HasColor(Material::COLOR) && !Material::FindPass(material->shader(), 0)) {
    Color c = material->GetColor(Material::COLOR);
    tint = {tint.r * c.r, tint.g * c.g, tint.b * c.b, tint.a * c.a};
  }
  if (tint.a <= 0.0f) return;

  float l, b, r, t;
  LocalRect(l, b, r, t);
  // Column edges in local x (from the image's left edge) and row edges in local y (from its top edge).
  float xs[4] = {l, l, r, r}, ys[4] = {t, t, b, b};
  Rect uv = m_sprite->uvRect();
  float us[4] = {uv.x, uv.x, uv.x + uv.width, uv.x + uv.width};
  float vs[4] = {uv.y, uv.y, uv.y + uv.height, uv.y + uv.height};
  int cells = 1;
  if (m_drawMode == SpriteDrawMode::Sliced && m_sprite->hasBorder()) {
    cells = 3;
    Vector4 border = m_sprite->border();
    float ppu = m_sprite->pixelsPerUnit();
    float w = std::abs(r - l), h = std::abs(t - b);
    // Border pixels become local units: at 200 pixels per unit, 20 pixels are 0.1. Two such
    // borders on a width of 0.15 are scaled by 0.75, so they meet without crossing.
    float bl = border.x / ppu, bb = border.y / ppu, br = border.z / ppu, bt = border.w / ppu;
    // A size smaller than the borders shrinks the borders in proportion.
    float sx = bl + br > w ? w / (bl + br) : 1.0f, sy = bb + bt > h ? h / (bb + bt) : 1.0f;
    // A flip puts l right of r or t below b, so the insets must follow the edge's direction to
    // stay inside the rectangle.
    float dirX = r >= l ? 1.0f : -1.0f, dirY = t >= b ? 1.0f : -1.0f;
    xs[1] = l + dirX * bl * sx;
    xs[2] = r - dirX * br * sx;
    ys[1] = t - dirY * bt * sy;
    ys[2] = b + dirY * bb * sy;
    const Texture& tex = *m_sprite->texture();
    us[1] = uv.x + border.x / tex.width();
    us[2] = uv.x + uv.width - border.z / tex.width();
    // Texture v grows downwards, so the top border moves the first inner row and the bottom border
    // the second.
    vs[1] = uv.y + border.w / tex.height();
    vs[2] = uv.y + uv.height - border.y / tex.height();
  } else {
    // A single cell reads only indices 0 and 1, so index 1 has to hold the far edges.
    xs[1] = r;
    ys[1] = b;
    us[1] = us[3];
    vs[1] = vs[3];
  }

  const Matrix4x4& m = transform().localToWorldMatrix();
  auto pixel = [&](float x, float y) { return context.ToPixels(m.MultiplyPoint({x, y, 0})); };
  for (int row = 0; row < cells; row++) {
    int r0 = cells == 1 ? 0 : row, r1 = cells == 1 ? 1 : row + 1;
    // A side without a border gives two equal edges. With only left and right borders, the top and
    // bottom rows vanish and three quads remain.
    if (ys[r0] == ys[r1]) continue;
    for (int col = 0; col < cells; col++) {
      int c0 = cells == 1 ? 0 : col, c1 = cells == 1 ? 1 : col + 1;
      if (xs[c0] == xs[c1]) continue;
      DrawCommand cmd;
      cmd.texture = texture;
      // Corners go round the image from its top-left, so 0 and 2 are opposite, as the rasterizer's
      // parallelogram test expects.
      cmd.quad[0] = {pixel(xs[c0], ys[r0]), {us[c0], vs[r0]}, tint};
      cmd.quad[1] = {pixel(xs[c1], ys[r0]), {us[c1], vs[r0]}, tint};
      cmd.quad[2] = {pixel(xs[c1], ys[r1]), {us[c1], vs[r1]}, tint};
      cmd.quad[3] = {pixel(xs[c0], ys[r1]), {us[c0], vs[r1]}, tint};
      context.AddQuad(std::move(cmd), maskInteraction());
    }
  }
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
  Renderer2D::Reflect(v);
  std::shared_ptr<Sprite> before = m_sprite;
  v("sprite", m_sprite);
  v("color", m_color);
  v("flipX", m_flipX);
  v("flipY", m_flipY);
  v("drawMode", m_drawMode);
  // Runs after drawMode is visited, because the choice depends on it, and before size, so that a
  // size being read can still replace this one.
  if (v.IsReading() && m_sprite != before && m_drawMode == SpriteDrawMode::Simple)
    m_size = m_sprite ? m_sprite->size() : Vector2();
  v("size", m_size);
}

}  // namespace engine
