/*
 * Turns linear progress into eased progress and maps curves to and from their authored names.
 * Evaluate settles both ends before its switch, so the curve formulas work on t between 0 and 1.
 * Name lookups in both directions scan one shared table, and no state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cctype>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Four parabolas joined where each touches 1. N equals D squared, so the first fall reaches 1
// exactly at t = 1/D. The second dips to 0.75 at t = 1.5/D; with overshoot 0.5 that becomes 1 -
// 0.5 * 0.25 = 0.875.
float OutBounce(float t, float overshoot) {
  constexpr float N = 7.5625f;
  constexpr float D = 2.75f;
  if (t < 1.0f / D) return N * t * t;
  float landed;
  if (t < 2.0f / D) {
    t -= 1.5f / D;
    landed = N * t * t + 0.75f;
  } else if (t < 2.5f / D) {
    t -= 2.25f / D;
    landed = N * t * t + 0.9375f;
  } else {
    t -= 2.625f / D;
    landed = N * t * t + 0.984375f;
  }
  // Only the rebounds scale, so the first fall is the same at every overshoot and the curve stays continuous.
  return 1.0f - overshoot * (1.0f - landed);
}

struct NamedEase {
  const char* name;
  Ease ease;
};

constexpr NamedEase NAMES[] = {
    {"linear", Ease::Linear},
    {"easeInSine", Ease::EaseInSine},
    {"easeOutQuad", Ease::EaseOutQuad},
    {"easeOutCubic", Ease::EaseOutCubic},
    {"easeOutBack", Ease::EaseOutBack},
    {"easeOutBounce", Ease::EaseOutBounce},
    {"easeInOutSine", Ease::EaseInOutSine},
    {"easeInOutCubic", Ease::EaseInOutCubic},
    {"easeShake", Ease::Shake},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because tolower is undefined for negative char values other than EOF.
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
  // The ends are returned exactly so a finished tween lands on its target with no float residue.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return ease == Ease::Shake ? 0.0f : 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::EaseInSine:
      return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case Ease::EaseOutQuad:
      return t * (2.0f - t);
    case Ease::EaseOutCubic: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::EaseOutBack: {
      // With overshoot 0, s is 0 and the curve reduces to ease-out-cubic.
      float s = BACK_OVERSHOOT * overshoot;
      float u = t - 1.0f;
      return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    case Ease::EaseOutBounce:
      return OutBounce(t, overshoot);
    case Ease::EaseInOutSine:
      return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
    case Ease::EaseInOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u * 0.5f;
    }
    case Ease::Shake:
      // Dies away linearly so the last swing settles back onto the start value.
      return overshoot * (1.0f - t) * std::sin(t * 2.0f * Mathf::PI * static_cast<float>(SHAKE_CYCLES));
  }
  // Reached only by a value without a case, which then behaves as linear.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (const NamedEase& n : NAMES)
    if (SameIgnoringCase(name, n.name)) return n.ease;
  // This alias stays out of the table, so EaseName has a single spelling for Shake, "easeShake".
  if (SameIgnoringCase(name, "shake")) return Ease::Shake;
  return std::nullopt;
}

const char* EaseName(Ease ease) {
  for (const NamedEase& n : NAMES)
    if (n.ease == ease) return n.name;
  return "linear";
}

}  // namespace engine
