/*
 * Plays one looping track on its object's audio source and pauses it around rewarded videos. Awake
 * settles which copy survives and hooks it to the event bus; Start then indexes the clips by name,
 * applies the stored mute and starts the music. Muting and pausing are separate: the preference
 * drives the mute, while the video events drive pause and resume.
 */
#include "game/audio/BackgroundMusic.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/audio/AudioPrefs.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(BackgroundMusic)

void BackgroundMusic::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("musics", musics);
}

void BackgroundMusic::Awake() {
  // The first copy to wake claims Instance. A later one leaves before subscribing, so its
  // m_listening stays false and OnDestroy has nothing to undo.
  if (Instance && Instance.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  GameEventManager::AddEventListener<GameEvent_RewardVideoStart>(this, &BackgroundMusic::RewardVideoStarted);
  GameEventManager::AddEventListener<GameEvent_RewardVideoEnd>(this, &BackgroundMusic::RewardVideoEnded);
  m_listening = true;
  // The flag goes on the root of the hierarchy, as this object may be a child.
  transform().root()->gameObject().SetDontDestroyOnLoad(true);
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (!audioSource) engine::Log::Error("BackgroundMusic: no AudioSource on '" + gameObject().GetName() + "'");
}

void BackgroundMusic::OnDestroy() {
  // The bus outlives the player.
  if (!m_listening) return;
  GameEventManager::RemoveEventListener<GameEvent_RewardVideoStart>(this,
                                                                    &BackgroundMusic::RewardVideoStarted);
  GameEventManager::RemoveEventListener<GameEvent_RewardVideoEnd>(this, &BackgroundMusic::RewardVideoEnded);
  m_listening = false;
}

void BackgroundMusic::Start() {
  // A duplicate waiting for the end of the frame to be destroyed must not start a second track.
  if (Instance.Get() != this) return;
  // Null clips are skipped, and of two clips with the same name the later one wins.
  for (const auto& clip : musics)
    if (clip) nameToMusics[clip->name()] = clip;
  if (!audioSource) return;
  // Muted music keeps running, so switching it back on picks it up where it is.
  audioSource->SetMute(engine::PlayerPrefs::GetInt(AudioPrefs::MUSIC_ENABLED) == AudioPrefs::SWITCHED_OFF);
  PlayMusic(START_MUSIC);
  // PlayMusic has already started START_MUSIC if that name is known; if not, a clip already set on
  // the source is played instead.
  if (audioSource->clip() && !audioSource->isPlaying()) audioSource->Play();
}

void BackgroundMusic::PlayMusic(const std::string& name) {
  auto it = nameToMusics.find(name);
  if (it == nameToMusics.end()) {
    engine::Log::Warning("BackgroundMusic: no music named '" + name + "'");
    return;
  }
  if (!audioSource) return;
  audioSource->SetClip(it->second);
  audioSource->SetLoop(true);
  audioSource->Play();
}

void BackgroundMusic::CloseMusic() {
  if (audioSource) audioSource->Stop();
}

void BackgroundMusic::ContinueMusic() {
  if (!audioSource || audioSource->isPlaying() || !audioSource->clip()) return;
  if (audioSource->isPaused())
    audioSource->UnPause();
  else
    audioSource->Play();
}

void BackgroundMusic::PauseMusic() {
  if (audioSource) audioSource->Pause();
}

void BackgroundMusic::ResumeAfterVideo() {
  // With music switched off, a paused source stays paused after the video, and
  // SoundManager::ToggleMusic resumes it when the switch goes back on.
  if (engine::PlayerPrefs::GetInt(AudioPrefs::MUSIC_ENABLED) != AudioPrefs::SWITCHED_OFF) ContinueMusic();
}

}  // namespace neatly
