/*
 * Plays keyframed clips on an object and the objects below it. Play looks a clip up by name, Bind
 * resolves its tracks to transforms and alpha targets, and Sample writes the first pose at once.
 * From then on the AfterUpdate hook calls AdvanceAll, which moves each enabled animation's clock,
 * applies the pose and fires the events passed. The clock runs on unwrapped across loops; it is
 * wrapped only for sampling, while events are matched against the unwrapped time.
 */
#include "engine/fx/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(Animation)

namespace {

// Shared by all scenes, so AdvanceAll has to filter by scene. Entries are raw pointers, which
// Unregister must remove before the animation dies.
std::vector<Animation*>& Enabled() {
  static std::vector<Animation*> animations;
  return animations;
}

// Poses are applied after Update and tweens (order 0), before particles read their emitters (order 20).
const bool HOOKS_REGISTERED = [] {
  FrameHooks::Register(FramePhase::AfterUpdate, 10, [](Scene& scene) { Animation::AdvanceAll(scene); });
  return true;
}();

const char* PropertyName(AnimatedProperty p) {
  for (const auto& e : EnumTraits<AnimatedProperty>::ENTRIES)
    if (e.value == p) return e.name;
  return "?";
}

}  // namespace

// Does nothing if OnDisable has already taken the animation off the list.
Animation::~Animation() {
  Unregister();
}

void Animation::Reflect(FieldVisitor& v) {
  Behaviour::Reflect(v);
  v("clip", clip);
  v("clips", clips);
  v("playAutomatically", playAutomatically);
  v("useUnscaledTime", useUnscaledTime);
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// The current clip is kept by name and looked up each time, because AddClip can move the clips in
// memory and leave a stored pointer dangling.
const AnimationClip* Animation::CurrentClip() const {
  return m_current.empty() ? nullptr : GetClip(m_current);
}

void Animation::AddClip(AnimationClip added) {
  for (AnimationClip& c : clips) {
    if (c.name == added.name) {
      c = std::move(added);
      // The replacement may have other tracks, so the bindings are rebuilt; the play time is kept
      // and playback carries on from there.
      if (m_playing && c.name == m_current) Bind(c);
      return;
    }
  }
  clips.push_back(std::move(added));
}

bool Animation::Play() {
  if (clip.empty()) {
    Log::Error("Animation on '" + ObjectPath() + "': Play() needs a default clip; none is set");
    return false;
  }
  return Play(clip);
}

bool Animation::Play(const std::string& name) {
  (void)HOOKS_REGISTERED;
  const AnimationClip* played = GetClip(name);
  if (!played) {
    std::string known;
    for (const AnimationClip& c : clips) known += (known.empty() ? "" : ", ") + ("'" + c.name + "'");
    Log::Error("Animation on '" + ObjectPath() + "': no clip named '" + name +
               "' (clips: " + (known.empty() ? "none" : known) + ")");
    return false;
  }
  // A disabled animation is not on the list AdvanceAll walks, so a clip started now would never
  // move.
  if (!isActiveAndEnabled()) {
    Log::Warning("Animation on '" + ObjectPath() + "': cannot play '" + name +
                 "' while the animation is disabled or its object inactive");
    return false;
  }
  m_current = name;
  m_playing = true;
  m_time = 0.0f;
  // Remembering the frame keeps AdvanceAll from moving the clip in the frame it starts, so the
  // first pose is not skipped.
  m_startFrame = Time::frameCount;
  m_eventsStarted = false;
  Bind(*played);
  Sample();
  return true;
}

// Leaves the pose, the play time and the current clip as they are; only the advancing ends.
void Animation::Stop() {
  m_playing = false;
}

void Animation::BindAlpha(const std::string& path, AlphaTarget target) {
  for (ExplicitAlpha& e : m_explicitAlpha) {
    if (e.path == path) {
      e.target = std::move(target);
      return;
    }
  }
  m_explicitAlpha.push_back({path, std::move(target)});
  // Bindings hold their own alpha targets, so the current clip is bound again for the new path to
  // count.
  if (const AnimationClip* c = CurrentClip()) Bind(*c);
}

int Animation::AddEventListener(EventListener listener) {
  // Keys only count up, so an old key cannot remove a later listener.
  int key = m_nextListenerKey++;
  m_listeners.push_back({key, std::move(listener)});
  return key;
}

void Animation::RemoveEventListener(int key) {
  m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                   [key](const Listener& l) { return l.key == key; }),
                    m_listeners.end());
}

void Animation::Bind(const AnimationClip& played) {
  // One binding per track, at the same index. A track that fails to resolve keeps an empty
  // binding, which Apply skips, so the error is logged once per Bind and not every frame.
  m_bindings.assign(played.tracks.size(), {});
  for (size_t i = 0; i < played.tracks.size(); i++) {
    const AnimationTrack& track = played.tracks[i];
    std::string where = "Animation on '" + ObjectPath() + "': clip '" + played.name + "' track " +
                        std::to_string(i) + " (" + PropertyName(track.property) + " of '" + track.path + "')";
    Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
    if (!target) {
      Log::Error(where + ": no object at that path below the animation; the track is skipped");
      continue;
    }
    m_bindings[i].target.Reset(target);
    if (track.property != AnimatedProperty::Alpha) continue;
    // An explicit target wins over the finders. It is matched by the path's text, so it must be
    // spelled as in the track.
    auto explicitAlpha = std::find_if(m_explicitAlpha.begin(), m_explicitAlpha.end(),
                                      [&](const ExplicitAlpha& e) { return e.path == track.path; });
    if (explicitAlpha != m_explicitAlpha.end()) {
      m_bindings[i].alpha = explicitAlpha->target;
    } else if (!AlphaTargets::Find(target->gameObject(), m_bindings[i].alpha)) {
      Log::Error(where +
                 ": the object has nothing with an alpha (canvas group, sprite renderer or UI graphic)");
    }
  }
}

void Animation::Apply(const AnimationTrack& track, const Binding& binding, float t) {
  Transform* target = binding.target.Get();
  if (!target) return;
  float value = track.Sample(t);
  switch (track.property) {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
    case AnimatedProperty::PositionZ: {
      // Reads the whole vector and changes one axis, so separate X, Y and Z tracks can work on the
      // same object.
      Vector3 p = target->localPosition();
      (track.property == AnimatedProperty::PositionX   ? p.x
       : track.property == AnimatedProperty::PositionY ? p.y
                                                       : p.z) = value;
      target->SetLocalPosition(p);
      break;
    }
    case AnimatedProperty::Scale:
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::ScaleY: {
      Vector3 s = target->localScale();
      // Scale sets both x and y, ScaleX and ScaleY only their own axis; z is left alone.
      if (track.property != AnimatedProperty::ScaleY) s.x = value;
      if (track.property != AnimatedProperty::ScaleX) s.y = value;
      target->SetLocalScale(s);
      break;
    }
    case AnimatedProperty::Rotation: {
      Vector3 e = target->localEulerAngles();
      target->SetLocalEulerAngles({e.x, e.y, value});
      break;
    }
    case AnimatedProperty::Alpha:
      if (binding.alpha) binding.alpha.set(value);
      break;
    case AnimatedProperty::Active: {
      bool active = value >= 0.5f;
      // Values from 0.5 up mean active. SetActive is called only on a change, not on every sample.
      if (target->gameObject().activeSelf() != active) target->gameObject().SetActive(active);
      break;
    }
  }
}

void Animation::Sample() {
  const AnimationClip* played = CurrentClip();
  if (!played) return;
  float t = played->WrapTime(m_time);
  // Stops at the shorter list, so a track without a binding is never looked up.
  for (size_t i = 0; i < played->tracks.size() && i < m_bindings.size(); i++)
    Apply(played->tracks[i], m_bindings[i], t);
}

void Animation::Advance(float seconds) {
  if (!m_playing) return;
  const AnimationClip* played = CurrentClip();
  if (!played) {
    m_playing = false;
    return;
  }
  float from = m_time;
  bool first = !m_eventsStarted;
  // The first step after Play also counts events exactly at its start; otherwise an event at time
  // 0 would never fire.
  m_eventsStarted = true;
  m_time += std::max(0.0f, seconds);
  bool ends = played->wrapMode == WrapMode::Once && m_time >= played->duration();
  // Clamps to the end so the last pose is exact: with a duration of 1, going from 0.95 by 0.1
  // lands on 1, and an event at 1 still fires.
  if (ends) m_time = played->duration();
  Sample();
  // Cleared before the events go out, so a listener that calls Play is not stopped again by this
  // line.
  if (ends) m_playing = false;
  FireEvents(*played, from, m_time, first);
}

void Animation::FireEvents(const AnimationClip& played, float from, float to, bool includeFrom) {
  if (played.events.empty() || m_listeners.empty()) return;
  const float length = played.duration();
  const bool repeats =
      length > 0.0f && (played.wrapMode == WrapMode::Loop || played.wrapMode == WrapMode::PingPong);
  // A ping-pong pass goes there and back, so it takes twice the clip length.
  const float period = played.wrapMode == WrapMode::PingPong ? 2.0f * length : length;
  struct Hit {
    float at;
    size_t index;
  };
  std::vector<Hit> hits;
  auto consider = [&](float at, size_t index) {
    // The start is left out and the end included, so an event on the border of two frames fires
    // once.
    if ((includeFrom ? at >= from : at > from) && at <= to) hits.push_back({at, index});
  };
  for (size_t i = 0; i < played.events.size(); i++) {
    float base = played.events[i].time;
    if (!repeats) {
      consider(base, i);
      continue;
    }
    // Every pass over the event in the play time covered, forwards and (ping-pong) backwards.
    for (float cycle = std::floor(from / period) * period; cycle <= to; cycle += period) {
      consider(cycle + base, i);
      // The way back meets the event at its mirrored time. With length 1 and an event at 0.25,
      // going from 1.5 to 2.5 hits 1.75 and 2.25. Events at either end are left out, since their
      // mirrored time equals one already considered.
      if (played.wrapMode == WrapMode::PingPong && base > 0.0f && base < length)
        consider(cycle + 2.0f * length - base, i);
    }
  }
  // Hits were gathered event by event, so they are put in time order; ties keep the order of the
  // clip's event list.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.at < b.at; });
  // Copies: a listener may play another clip or add listeners.
  std::vector<AnimationEvent> events = played.events;
  std::string clipName = played.name;
  // Listeners added or removed during delivery therefore count only from the next one.
  std::vector<Listener> listeners = m_listeners;
  for (const Hit& h : hits)
    for (const Listener& l : listeners) l.fn(clipName, events[h.index].name);
}

void Animation::AdvanceAll(Scene& scene) {
  // Works on a copy because applying a pose or firing an event can enable or disable animations,
  // which edits the list. One disabled along the way has stopped playing, so Advance returns at
  // once.
  std::vector<Animation*> animations = Enabled();
  for (Animation* a : animations) {
    if (&a->gameObject().scene() != &scene || a->m_startFrame == Time::frameCount) continue;
    a->Advance(a->useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  }
}

std::string Animation::ObjectPath() const {
  std::string path = gameObject().GetName();
  for (Transform* p = transform().parent(); p; p = p->parent()) path = p->gameObject().GetName() + "/" + path;
  return path;
}

void Animation::Awake() {
  // Authored mistakes are reported once, when the animation first wakes.
  for (size_t c = 0; c < clips.size(); c++) {
    const AnimationClip& ac = clips[c];
    // Compares only with earlier clips, so each pair is reported once.
    for (size_t d = 0; d < c; d++)
      if (clips[d].name == ac.name)
        Log::Error("Animation on '" + ObjectPath() + "': two clips are named '" + ac.name +
                   "'; the first is used");
    for (size_t t = 0; t < ac.tracks.size(); t++)
      for (size_t k = 0; k < ac.tracks[t].curve.keys.size(); k++)
        if (!ac.tracks[t].curve.keys[k].easeKnown())
          Log::Error("Animation on '" + ObjectPath() + "': clip '" + ac.name + "' field 'tracks[" +
                     std::to_string(t) + "].keys[" + std::to_string(k) + "].ease': unknown ease '" +
                     ac.tracks[t].curve.keys[k].ease + "'; linear is used");
  }
  // An empty default is allowed here; Play() without a name reports it.
  if (!clip.empty() && !GetClip(clip))
    Log::Error("Animation on '" + ObjectPath() + "': the default clip '" + clip + "' is not among its clips");
}

void Animation::OnEnable() {
  Register();
  // A default clip that does not exist is passed over quietly, since Awake has already reported
  // it.
  if (playAutomatically && !clip.empty() && GetClip(clip)) Play(clip);
}

void Animation::OnDisable() {
  m_playing = false;
  Unregister();
}

void Animation::Register() {
  // A second entry in the list would advance the animation twice per frame.
  if (m_registered) return;
  Enabled().push_back(this);
  m_registered = true;
}

void Animation::Unregister() {
  if (!m_registered) return;
  auto& animations = Enabled();
  animations.erase(std::remove(animations.begin(), animations.end(), this), animations.end());
  m_registered = false;
}

}  // namespace engine
