/*
 * Keeps the list of live masks, adding and removing each one as it goes live or stops, and works
 * out a mask's world box by transforming the corners of its local box and taking their extremes.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(SpriteMask)

namespace {
// Built on the first call, so the list exists before a mask adds itself, whatever order the static
// objects start in.
LiveComponents<SpriteMask>& Registry() {
  static LiveComponents<SpriteMask> live;
  return live;
}
}  // namespace

const LiveComponents<SpriteMask>& SpriteMask::Live() {
  return Registry();
}

void SpriteMask::LiveChanged(bool live) {
  if (live)
    Registry().Add(this);
  else
    Registry().Remove(this);
}

Bounds SpriteMask::bounds() const {
  Bounds local = m_sprite ? m_sprite->bounds() : Bounds(Vector3::zero(), Vector3(1, 1, 0));
  Vector3 lo = local.min(), hi = local.max();
  const Matrix4x4& m = transform().localToWorldMatrix();
  Vector3 corners[4] = {m.MultiplyPoint({lo.x, lo.y, 0}), m.MultiplyPoint({hi.x, lo.y, 0}),
                        m.MultiplyPoint({hi.x, hi.y, 0}), m.MultiplyPoint({lo.x, hi.y, 0})};
  Vector3 a = corners[0], b = corners[0];
  // Any corner can hold an extreme once the mask is turned: a unit square at 45 degrees gets a box
  // about 1.41 wide.
  for (const Vector3& c : corners) {
    a = {std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)};
    b = {std::max(b.x, c.x), std::max(b.y, c.y), std::max(b.z, c.z)};
  }
  Bounds out;
  out.SetMinMax(a, b);
  return out;
}

void SpriteMask::Reflect(FieldVisitor& v) {
  Behaviour::Reflect(v);
  v("sprite", m_sprite);
}

}  // namespace engine
