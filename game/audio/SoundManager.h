#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace neatly {

class BackgroundMusic;
class ObjectPool;

// Plays sound effects by name on players drawn from the object pool of its scene object, and keeps the
// three sound, music and vibration switches. One for the whole run (later copies destroy their object).
class SoundManager : public engine::Behaviour {
 public:
  // The surviving sound manager.
  static inline engine::Ref<SoundManager> Instance;
  // Effects are known by name before any other component starts and asks for one.
  static constexpr int EXECUTION_ORDER = -400;

  // Authored effects; a sound's name is its clip's name.
  std::vector<std::shared_ptr<engine::AudioClip>> sounds;
  // The music component whose player the music switch mutes.
  engine::Ref<BackgroundMusic> bgMusic;
  // The pool of sound players on this scene object, taken when created.
  engine::Ref<ObjectPool> soundPool;
  // Effects by name, filled at start.
  std::map<std::string, std::shared_ptr<engine::AudioClip>> nameToSound;
  // Which drop sound comes next: "Object_TakeDown1" when set, "Object_TakeDown2" when not.
  bool doneSwitch = false;

  const char* TypeName() const override { return "SoundManager"; }
  void Reflect(engine::FieldVisitor& v) override;
  int ExecutionOrder() const override { return EXECUTION_ORDER; }

  // Adds the clips under their names (a later clip replaces one of the same name).
  void AddSounds(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
  // Removes the clips' names.
  void RemoveSounds(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
  // Plays the named effect; an unknown name is logged and nothing plays.
  void PlaySound(const std::string& name, bool loop = false);
  // Plays a clip on a pooled player, unless sound effects are switched off.
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
  // Plays the next of the two alternating drop sounds, starting with "Object_TakeDown2".
  void PlayTakeDown();
  // Sound effects on or off ("sound_enabled" = 0 when on, 1 when off).
  void ToggleSound(bool on);
  // Music on or off ("music_enabled" = 0 when on, 1 when off); mutes or unmutes the music player.
  void ToggleMusic(bool on);
  // Vibration on or off ("Vibrator_enabled" = 0 when on, 1 when off).
  void ToggleVibrator(bool on);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static void StoreSwitch(const char* key, bool on);
};

}  // namespace neatly
