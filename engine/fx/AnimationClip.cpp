/*
 * Turns seconds since Play into clip time with WrapTime, and clip time into track values with
 * Sample, which leaves interpolation to the track's curve. Both rely on keys being in time order,
 * which reading a track restores.
 */
#include "engine/fx/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.h"

namespace engine {

void AnimationEvent::Reflect(FieldVisitor& v) {
  v("time", time);
  v("name", name);
}

void AnimationTrack::Reflect(FieldVisitor& v) {
  v("path", path);
  v("property", property);
  v("keys", curve.keys);
  // The track visits curve.keys itself, so AnimationCurve::Reflect and its sort do not run here.
  if (v.IsReading()) curve.SortKeys();
}

float AnimationTrack::Sample(float t) const {
  if (property != AnimatedProperty::Active) return curve.Evaluate(t);
  // An on/off flag has no in-between: it holds the last key reached.
  const auto& keys = curve.keys;
  if (keys.empty()) return 0.0f;
  float value = keys.front().value;
  for (const Keyframe& k : keys) {
    if (k.time > t) break;
    value = k.value;
  }
  return value;
}

void AnimationClip::Reflect(FieldVisitor& v) {
  v("name", name);
  v("wrapMode", wrapMode);
  v("length", length);
  v("tracks", tracks);
  v("events", events);
}

float AnimationClip::duration() const {
  if (length > 0.0f) return length;
  float last = 0.0f;
  for (const AnimationTrack& t : tracks) last = std::max(last, t.curve.duration());
  return last;
}

float AnimationClip::WrapTime(float playTime) const {
  float l = duration();
  // Also keeps fmod below from dividing by zero, which would give NaN.
  if (l <= 0.0f) return 0.0f;
  switch (wrapMode) {
    case WrapMode::Once:
    case WrapMode::ClampForever:
      return std::clamp(playTime, 0.0f, l);
    case WrapMode::Loop:
      return std::fmod(std::max(playTime, 0.0f), l);
    case WrapMode::PingPong: {
      float t = std::fmod(std::max(playTime, 0.0f), 2.0f * l);
      // With a 2 second clip, play time 3 gives t = 3, past the end, so 4 - 3 = 1 is shown on the
      // way back.
      return t > l ? 2.0f * l - t : t;
    }
  }
  return 0.0f;
}

}  // namespace engine
