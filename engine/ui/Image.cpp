/*
 * Turns a sprite, or a plain colour without one, into textured quads for the canvas. PopulateMesh
 * takes the rectangle from DrawRect, scales the borders, and asks ImageGeometry for new quads only
 * when the key of shape inputs differs from the last one. Setters bump the mesh version directly,
 * while the public fields are compared inside meshVersion, since assigning them runs no code.
 * Sprite pixels become canvas units through UnitsPerPixel, which drawing, native size and
 * preferred size share.
 */
#include "engine/ui/Image.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(Image)

namespace {
UVRect SpriteUV(const Sprite* sprite) {
  if (!sprite || !sprite->texture()) return {};
  Rect r = sprite->uvRect();
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}
}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == m_sprite) return;
  m_sprite = std::move(sprite);
  MeshChanged();
}

void Image::SetFillAmount(float value) {
  float clamped = Mathf::Clamp01(value);
  if (clamped == m_fillAmount) return;
  m_fillAmount = clamped;
  MeshChanged();
}

uint64_t Image::meshVersion() {
  // Sprite and fill amount are missing here because their setters already bump the version. A new
  // public field that affects the quads must be added to Fields, or changing it would leave old
  // draw commands in use.
  Fields now{
      type, fillMethod, fillOrigin, fillClockwise, fillCenter, preserveAspect, pixelsPerUnitMultiplier};
  if (!(now == m_seenFields)) {
    m_seenFields = now;
    MeshChanged();
  }
  return Graphic::meshVersion();
}

float Image::ReferencePixelsPerUnit() const {
  Canvas* c = canvas();
  return c ? c->referencePixelsPerUnit() : 100.0f;
}

float Image::UnitsPerPixel(float referencePixelsPerUnit) const {
  // A reference of 100 with a sprite at 50 pixels per unit makes each pixel 2 units; without a
  // usable density one pixel is one unit.
  if (!m_sprite || m_sprite->pixelsPerUnit() <= 0.0f) return 1.0f;
  return referencePixelsPerUnit / m_sprite->pixelsPerUnit();
}

void Image::SetNativeSize() {
  if (!m_sprite) return;
  RectTransform& rt = rectTransform();
  float k = UnitsPerPixel(ReferencePixelsPerUnit());
  Rect r = m_sprite->rect();
  // Both anchors are brought to the minimum one so that the size delta is the whole size, not an
  // addition to a stretched span.
  rt.SetAnchors(rt.anchorMin(), rt.anchorMin());
  rt.SetSizeDelta({r.width * k, r.height * k});
}

Rect Image::DrawRect() const {
  Rect r = rectTransform().rect();
  if (!preserveAspect || !m_sprite || type == Type::Sliced) return r;
  Rect sr = m_sprite->rect();
  if (sr.width <= 0.0f || sr.height <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
  float spriteAspect = sr.width / sr.height;
  Vector2 pivot = rectTransform().pivot();
  // The rectangle is wider than the sprite, so the width shrinks and the pivot decides where the
  // slack goes: a square sprite in 200 x 100 becomes 100 wide, shifted by 50 at pivot 0.5 and by 0
  // at pivot 0.
  if (r.width / r.height > spriteAspect) {
    float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void Image::PopulateMesh(UIMesh& mesh) {
  Rect r = DrawRect();
  UVRect uv = SpriteUV(m_sprite.get());
  // Sliced images need a sprite with borders and pixels; without them they draw as simple ones.
  bool sliced = type == Type::Sliced && m_sprite && m_sprite->hasBorder() && m_sprite->texture();
  Vector4 border{}, borderUV{};
  if (sliced) {
    Vector4 b = m_sprite->border();
    // A 10 pixel border at one unit per pixel and a multiplier of 2 is drawn 5 units wide. A
    // multiplier of zero or less counts as 1, which also avoids dividing by zero.
    float k = UnitsPerPixel(mesh.referencePixelsPerUnit) /
              (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
    float tw = static_cast<float>(m_sprite->texture()->width());
    float th = static_cast<float>(m_sprite->texture()->height());
    border = {b.x * k, b.y * k, b.z * k, b.w * k};
    // Divided by the size of the whole texture, not the sprite's part of it, to match uv: 10
    // pixels of a 200 pixel texture are 0.05.
    borderUV = {b.x / tw, b.y / th, b.z / tw, b.w / th};
  }
  Type shape = type == Type::Sliced && !sliced ? Type::Simple : type;
  // Holds every argument passed to ImageGeometry below; a new one must join the key or stale quads
  // would be reused. Texture and colour stay out because they are applied per draw, so a fade
  // keeps the geometry.
  std::array<float, 22> key{static_cast<float>(shape),
                            r.x,
                            r.y,
                            r.width,
                            r.height,
                            uv.left,
                            uv.top,
                            uv.right,
                            uv.bottom,
                            static_cast<float>(fillMethod),
                            static_cast<float>(fillOrigin),
                            m_fillAmount,
                            fillClockwise ? 1.0f : 0.0f,
                            fillCenter ? 1.0f : 0.0f,
                            border.x,
                            border.y,
                            border.z,
                            border.w,
                            borderUV.x,
                            borderUV.y,
                            borderUV.z,
                            borderUV.w};
  if (!m_hasGeometry || key != m_geometryKey) {
    switch (shape) {
      case Type::Simple:
        m_geometry = ImageGeometry::Simple(r, uv);
        break;
      case Type::Filled:
        m_geometry = ImageGeometry::Filled(r, uv, fillMethod, fillOrigin, m_fillAmount, fillClockwise);
        break;
      case Type::Sliced:
        m_geometry = ImageGeometry::Sliced(r, uv, border, borderUV, fillCenter);
        break;
    }
    m_geometryKey = key;
    m_hasGeometry = true;
  }
  Color c = drawColor();
  std::shared_ptr<Texture> texture = m_sprite ? m_sprite->texture() : nullptr;
  for (const UIQuad& g : m_geometry) {
    // Works on a copy, leaving the stored quads without texture or colour for the next draw.
    UIQuad q = g;
    q.texture = texture;
    q.color = c;
    mesh.Add(std::move(q));
  }
}

float Image::preferredWidth() {
  return m_sprite ? m_sprite->rect().width * UnitsPerPixel(ReferencePixelsPerUnit()) : -1.0f;
}

float Image::preferredHeight() {
  return m_sprite ? m_sprite->rect().height * UnitsPerPixel(ReferencePixelsPerUnit()) : -1.0f;
}

void Image::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v("sprite", m_sprite);
  // "type" names the component itself in authored files.
  v("imageType", type);
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillClockwise", fillClockwise);
  v("fillAmount", m_fillAmount);
  v("fillCenter", fillCenter);
  v("preserveAspect", preserveAspect);
  v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
  if (v.IsReading()) {
    // Reading bypasses SetFillAmount, so its 0..1 limit is applied again here.
    m_fillAmount = Mathf::Clamp01(m_fillAmount);
    MeshChanged();
  }
}

}  // namespace engine
