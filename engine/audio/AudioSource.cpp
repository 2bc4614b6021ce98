/*
 * Keeps each source's play state on frame time and mirrors it onto a back end voice. A hook in the
 * input phase passes unscaled delta time to Advance for the enabled sources of the scene, and
 * Advance ends or wraps the sound by the clip's length, without asking the device. StartVoice may
 * open the back end, whereas the other calls go through IfOpen and touch only one that exists.
 * OnEnable registers the source; OnDisable stops it and takes it off the list.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

NEATLY_REGISTER_COMPONENT(AudioSource)

namespace {

// Enabled sources, in the order they were enabled.
std::vector<AudioSource*>& Enabled() {
  static std::vector<AudioSource*> sources;
  return sources;
}

// Play state moves at the start of the frame, so a sound started during a frame begins at time 0.
const bool HOOKS_REGISTERED = [] {
  FrameHooks::Register(FramePhase::Input, 10, [](Scene& scene) {
    std::vector<AudioSource*> sources = Enabled();
    for (AudioSource* s : sources)
      if (&s->gameObject().scene() == &scene) s->Advance(Time::unscaledDeltaTime);
  });
  return true;
}();

}  // namespace

// The list of enabled sources holds raw pointers, so a source must leave it before it dies.
AudioSource::~AudioSource() {
  Unregister();
  StopVoice();
}

void AudioSource::Reflect(FieldVisitor& v) {
  Behaviour::Reflect(v);
  std::shared_ptr<AudioClip> clip = m_clip;
  v("clip", clip);
  // Reading goes through a local copy so that a changed clip reaches SetClip, which stops the old
  // sound before the swap.
  if (v.IsReading() && clip != m_clip) SetClip(std::move(clip));
  v("loop", m_loop);
  v("mute", m_mute);
  v("volume", m_volume);
  if (v.IsReading()) m_volume = std::clamp(m_volume, 0.0f, 1.0f);
  v("playOnAwake", m_playOnAwake);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == m_clip) return;
  Stop();
  m_clip = std::move(clip);
}

void AudioSource::SetMute(bool value) {
  m_mute = value;
  if (AudioBackend* backend = AudioBackend::IfOpen()) backend->SetVolume(m_voice, EffectiveVolume());
}

void AudioSource::SetVolume(float value) {
  m_volume = std::clamp(value, 0.0f, 1.0f);
  if (AudioBackend* backend = AudioBackend::IfOpen()) backend->SetVolume(m_voice, EffectiveVolume());
}

float AudioSource::EffectiveVolume() const {
  return m_mute ? 0.0f : m_volume * AudioListener::volume();
}

void AudioSource::Play() {
  (void)HOOKS_REGISTERED;
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + gameObject().GetName() +
                 "': cannot play while the source is disabled or its object inactive");
    return;
  }
  if (m_state == State::Paused) {
    UnPause();
    return;
  }
  StopVoice();
  m_time = 0.0f;
  if (!m_clip) {
    m_state = State::Stopped;
    Log::Warning("AudioSource on '" + gameObject().GetName() + "': Play without a clip does nothing");
    return;
  }
  m_state = State::Playing;
  StartVoice();
}

void AudioSource::Pause() {
  if (m_state != State::Playing) return;
  m_state = State::Paused;
  if (AudioBackend* backend = AudioBackend::IfOpen()) backend->Pause(m_voice);
}

void AudioSource::UnPause() {
  if (m_state != State::Paused) return;
  m_state = State::Playing;
  if (AudioBackend* backend = AudioBackend::IfOpen())
    if (!AudioListener::pause()) backend->Resume(m_voice);
}

void AudioSource::Stop() {
  StopVoice();
  m_state = State::Stopped;
  m_time = 0.0f;
}

void AudioSource::Advance(float seconds) {
  if (m_state != State::Playing || AudioListener::pause() || seconds <= 0.0f) return;
  float length = m_clip ? m_clip->length() : 0.0f;
  m_time += seconds;
  if (m_time < length) return;
  if (!m_loop) {
    Stop();
    return;
  }
  // Carries the overshoot into the next round: with a 2 s clip, a time of 2.3 becomes 0.3. The
  // length test keeps fmod from dividing by zero, which would give NaN.
  m_time = length > 0.0f ? std::fmod(m_time, length) : 0.0f;
  // A sound started without looping has ended on the device; start it again to follow the loop.
  if (!m_voiceLoops) {
    StopVoice();
    StartVoice();
  }
}

void AudioSource::StartVoice() {
  AudioBackend& backend = AudioBackend::Get();
  m_voice = backend.Play(m_clip->samples(), m_loop, EffectiveVolume());
  // Remembers how the voice was started, because SetLoop changes m_loop without touching a running
  // voice; Advance compares against this when the clip wraps.
  m_voiceLoops = m_loop;
  // A source started during a listener pause is held at once, and its time stands still in Advance
  // too.
  if (AudioListener::pause()) backend.Pause(m_voice);
}

void AudioSource::StopVoice() {
  if (!m_voice) return;
  if (AudioBackend* backend = AudioBackend::IfOpen()) backend->Stop(m_voice);
  m_voice = {};
}

void AudioSource::RefreshAll() {
  AudioBackend* backend = AudioBackend::IfOpen();
  if (!backend) return;
  for (AudioSource* s : Enabled()) {
    backend->SetVolume(s->m_voice, s->EffectiveVolume());
    // A source paused on its own gets the new volume but must not resume when the listener
    // unpauses.
    if (s->m_state != State::Playing) continue;
    if (AudioListener::pause())
      backend->Pause(s->m_voice);
    else
      backend->Resume(s->m_voice);
  }
}

void AudioSource::OnEnable() {
  Register();
  if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Unregister();
}

void AudioSource::Register() {
  if (m_registered) return;
  Enabled().push_back(this);
  m_registered = true;
}

void AudioSource::Unregister() {
  if (!m_registered) return;
  auto& sources = Enabled();
  sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
  m_registered = false;
}

}  // namespace engine
