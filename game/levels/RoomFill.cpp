#include "game/levels/RoomFill.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(RoomFill)

namespace {
// Just behind the art at the same sorting order, so the authored picture draws over its copy.
constexpr float BEHIND = 0.001f;
}  // namespace

void RoomFill::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("fillWidth", fillWidth);
  v("fillBelow", fillBelow);
  v("fillAbove", fillAbove);
}

engine::Bounds RoomFill::FillBox(const engine::Bounds& art, const engine::Bounds& view) const {
  engine::Vector3 lo = art.min(), hi = art.max();
  if (fillWidth) {
    lo.x = std::min(lo.x, view.min().x);
    hi.x = std::max(hi.x, view.max().x);
  }
  if (fillBelow) lo.y = std::min(lo.y, view.min().y);
  if (fillAbove) hi.y = std::max(hi.y, view.max().y);
  engine::Bounds box;
  box.SetMinMax(lo, hi);
  return box;
}

void RoomFill::LateUpdate() {
  auto* art = gameObject().GetComponent<engine::SpriteRenderer>();
  engine::Camera* camera = engine::Camera::main();
  if (!art || !art->sprite() || !camera) return;
  engine::Bounds view = camera->drawableViewBounds();
  // Resizes and banners move the view; most frames it stays put.
  if (m_fitted && view.min() == m_fittedView.min() && view.max() == m_fittedView.max()) return;
  Refit(*art, view);
}

void RoomFill::Refit(engine::SpriteRenderer& art, const engine::Bounds& view) {
  m_fitted = true;
  m_fittedView = view;
  engine::Bounds drawn = art.bounds();
  engine::Bounds box = FillBox(drawn, view);
  bool needed = box.size().x > drawn.size().x + 1e-4f || box.size().y > drawn.size().y + 1e-4f;
  if (!m_fill && !needed) return;
  if (!m_fill) {
    engine::GameObject* go = engine::GameObject::Create("Room Fill", &transform());
    go->SetLayer(gameObject().layer());
    m_fill = go->AddComponent<engine::SpriteRenderer>();
  }
  engine::SpriteRenderer& fill = *m_fill;
  fill.gameObject().SetActive(needed);
  if (!needed) return;
  if (!m_fillSprite || m_fillSource != art.sprite()) {
    // The copy keeps the art's edge at full size where it meets the room (a floor's top edge) and stretches
    // only the last row of pixels beyond it, so no seam or step shows where the two meet.
    const std::shared_ptr<engine::Sprite>& source = art.sprite();
    float edge = std::max(0.0f, source->rect().height - 1.0f);
    engine::Vector4 border{0.0f, 0.0f, 0.0f, 0.0f};
    if (fillBelow && !fillAbove) border.w = edge;
    if (fillAbove && !fillBelow) border.y = edge;
    m_fillSprite = engine::Sprite::Create(source->texture(), source->rect(), source->normalizedPivot(),
                                          source->pixelsPerUnit(), border);
    m_fillSource = source;
  }
  fill.SetSprite(m_fillSprite);
  fill.SetColor(art.color());
  fill.SetSortingLayerID(art.sortingLayerID());
  fill.SetSortingOrder(art.sortingOrder());
  fill.SetDrawMode(engine::SpriteDrawMode::Sliced);
  // The copy lives in the art's own space: undo its scale so the stretch lands on the world box.
  engine::Vector3 scale = transform().lossyScale();
  float sx = std::max(std::abs(scale.x), 1e-6f), sy = std::max(std::abs(scale.y), 1e-6f);
  fill.SetSize({box.size().x / sx, box.size().y / sy});
  engine::Vector2 pivot = art.sprite()->normalizedPivot();
  engine::Vector3 corner = box.min();
  engine::Vector3 at{corner.x + box.size().x * pivot.x, corner.y + box.size().y * pivot.y,
                     transform().position().z + BEHIND};
  fill.transform().SetPosition(at);
  fill.transform().SetRotation(transform().rotation());
}

}  // namespace neatly
