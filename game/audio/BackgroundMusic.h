#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace neatly {

struct GameEventData;

// The music loop on its own player; one for the whole run (later copies destroy their scene object).
class BackgroundMusic : public engine::Behaviour {
 public:
  // The surviving music component.
  static inline engine::Ref<BackgroundMusic> Instance;
  // The track started when the component starts.
  static constexpr const char* START_MUSIC = "BGLoop";

  // Its own audio player, taken when created.
  engine::Ref<engine::AudioSource> audioSource;
  // Authored tracks; a track's name is its clip's name.
  std::vector<std::shared_ptr<engine::AudioClip>> musics;
  // Tracks by name, filled at start.
  std::map<std::string, std::shared_ptr<engine::AudioClip>> nameToMusics;

  const char* TypeName() const override { return "BackgroundMusic"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Plays the named track on a loop; nothing for an unknown name.
  void PlayMusic(const std::string& name);
  // Stops the player.
  void CloseMusic();
  // Resumes the paused player (starts a stopped one); a playing one goes on undisturbed.
  void ContinueMusic();
  // Pauses the player (a rewarded video was requested).
  void PauseMusic();
  // After a rewarded video: resumes the music unless the music preference mutes it.
  void ResumeAfterVideo();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The surviving player hears the rewarded videos start and end.
  void RewardVideoStarted(const GameEventData&) { PauseMusic(); }
  void RewardVideoEnded(const GameEventData&) { ResumeAfterVideo(); }
  bool m_listening = false;
};

}  // namespace neatly
