#include "game/ui/FlyControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(FlyControl)

namespace {
// The burst draws whole steps; on the canvas a step is this many canvas units, so a burst spreads about
// a fifth of the panel's width whatever the screen.
constexpr float CANVAS_UNITS_PER_BURST_STEP = 60.0f;
}  // namespace

void FlyControl::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("coin", coin);
}

engine::Transform& FlyControl::Visual() const {
  return coin ? coin->transform() : transform();
}

void FlyControl::FlyCoinOne() {
  startpos = Visual().position();
  int dx = engine::Random::Range(-2, 3);
  int dy = engine::Random::Range(1, 5);
  // User-interface positions are screen pixels, so the step follows the canvas's scale.
  float step = CANVAS_UNITS_PER_BURST_STEP * transform().lossyScale().y;
  vec1 = startpos + engine::Vector3{dx * step, dy * step, 0.0f};
  engine::Tween::Move(Visual(), vec1, BURST_SECONDS).SetOwner(this);
}

void FlyControl::FlyCoinTwo(engine::Transform& target) {
  endpos = vec2 = target.position();
  engine::Tween::Move(Visual(), vec2, FLIGHT_SECONDS).SetOwner(this);
  engine::Ref<FlyControl> self(this);
  engine::Tween::DelayedCall(FADE_DELAY_SECONDS, [self] {
    if (!self) return;
    auto* image = self->Visual().gameObject().GetComponent<engine::Image>();
    if (!image) image = self->gameObject().GetComponentInChildren<engine::Image>();
    if (!image) return;
    engine::Ref<engine::Image> img(image);
    engine::Tween::ValueFloat(image->alpha(), 0.0f, FADE_SECONDS, [img](float a) {
      if (img) img->SetAlpha(a);
    }).SetOwner(self.Get());
  }).SetOwner(this);
  engine::Tween::DelayedCall(LIFE_SECONDS, [self] {
    if (self) engine::Destroy(&self->gameObject());
  }).SetOwner(this);
}

}  // namespace neatly
