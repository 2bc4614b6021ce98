#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time. Its play state (playing, paused, time, the end of a one-shot clip) follows
// unscaled frame time, advanced at the start of every frame, so game logic reads the same with or without
// a sound device. Disabling it (or its object) stops it; enabling it plays the clip when playOnAwake is set.
class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const char* TypeName() const override { return "AudioSource"; }
  // clip, loop, mute, volume, playOnAwake.
  void Reflect(FieldVisitor& v) override;

  const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
  // Sets the clip; a different clip stops what was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  // Starts again from the beginning when the clip ends.
  bool loop() const { return m_loop; }
  void SetLoop(bool value) { m_loop = value; }
  // Silences the source while its play state goes on.
  bool mute() const { return m_mute; }
  void SetMute(bool value);
  // Volume in [0, 1].
  float volume() const { return m_volume; }
  void SetVolume(float value);
  // Play as soon as the source is enabled on an active object.
  bool playOnAwake() const { return m_playOnAwake; }
  void SetPlayOnAwake(bool value) { m_playOnAwake = value; }

  // Plays the clip from the start; a paused source resumes instead. Logged and ignored while disabled.
  void Play();
  // Holds the sound where it is.
  void Pause();
  // Resumes a paused sound.
  void UnPause();
  // Ends the sound and goes back to the start.
  void Stop();
  // Playing and not paused.
  bool isPlaying() const { return m_state == State::Playing; }
  bool isPaused() const { return m_state == State::Paused; }
  // Seconds into the clip.
  float time() const { return m_time; }

  // Moves the play state on by seconds of real time (the frame calls it; tests may too).
  void Advance(float seconds);
  // Re-applies volume and pause to every playing source (the listener changed).
  static void RefreshAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  float EffectiveVolume() const;
  void StartVoice();
  void StopVoice();
  void Register();
  void Unregister();

  std::shared_ptr<AudioClip> m_clip;
  bool m_loop = false;
  bool m_mute = false;
  float m_volume = 1.0f;
  bool m_playOnAwake = true;

  State m_state = State::Stopped;
  float m_time = 0.0f;
  AudioVoice m_voice;
  bool m_voiceLoops = false;
  bool m_registered = false;
};

}  // namespace engine
