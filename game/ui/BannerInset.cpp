/*
 * Shifts a rectangle by the change in banner height since the last frame that moved it, with
 * m_applied holding the shift already made.
 */
#include "game/ui/BannerInset.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(BannerInset)

void BannerInset::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("moveWhole", moveWhole);
}

void BannerInset::LateUpdate() {
  auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  if (!canvas) return;
  float inset = UIServices::BottomBannerFraction() * canvas->rootCanvas().rectTransform().rect().height;
  // Only the difference is added, so the layout's own offsets survive. With a fraction of 0.09 on
  // a canvas 1920 high, the first pass adds 172.8, later ones add nothing, and a hidden banner
  // gives -172.8.
  float delta = inset - m_applied;
  if (std::fabs(delta) < 0.01f) return;
  engine::RectTransform& rt = engine::RectTransform::Ensure(gameObject());
  engine::Vector2 lo = rt.offsetMin(), hi = rt.offsetMax();
  rt.SetOffsetMin({lo.x, lo.y + delta});
  if (moveWhole) rt.SetOffsetMax({hi.x, hi.y + delta});
  m_applied = inset;
}

}  // namespace neatly
