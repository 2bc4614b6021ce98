/*
 * Looks up effects by name, plays them on players borrowed from an object pool, and stores the
 * sound, music and vibration switches. Awake picks the one surviving manager and its pool, Start
 * fills the name table, and PlaySound then borrows a player whose SoundVFx gives it back by
 * itself. The switches are stored inverted, 1 for off, and only the music switch also acts on
 * something already playing.
 */
#include "game/audio/SoundManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/audio/AudioPrefs.h"
#include "game/audio/BackgroundMusic.h"
#include "game/audio/ObjectPool.h"
#include "game/audio/SoundVFx.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(SoundManager)

void SoundManager::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("sounds", sounds);
  v("bgMusic", bgMusic);
}

void SoundManager::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  transform().root()->gameObject().SetDontDestroyOnLoad(true);
  soundPool = gameObject().GetComponent<ObjectPool>();
  if (!soundPool) engine::Log::Error("SoundManager: no ObjectPool on '" + gameObject().GetName() + "'");
}

void SoundManager::Start() {
  // A duplicate marked for destruction in Awake can still reach Start, so it is turned away here
  // too.
  if (Instance.Get() != this) return;
  AddSounds(sounds);
}

void SoundManager::AddSounds(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  for (const auto& clip : clips)
    if (clip) nameToSound[clip->name()] = clip;
}

void SoundManager::RemoveSounds(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  // Goes by name alone, so a clip that has since replaced this one under the same name is removed
  // as well.
  for (const auto& clip : clips)
    if (clip) nameToSound.erase(clip->name());
}

void SoundManager::PlaySound(const std::string& name, bool loop) {
  auto it = nameToSound.find(name);
  if (it == nameToSound.end()) {
    engine::Log::Warning("SoundManager: no sound named '" + name + "'");
    return;
  }
  PlaySound(it->second, loop);
}

void SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
  // Checked before a player is borrowed, so a switched-off effect takes nothing from the pool.
  if (engine::PlayerPrefs::GetInt(AudioPrefs::SOUND_ENABLED) != 0) return;
  if (!clip) return;
  if (!soundPool) {
    engine::Log::Error("SoundManager: no sound pool to play '" + clip->name() + "' on");
    return;
  }
  engine::GameObject* player = soundPool->GetObject();
  SoundVFx* fx = player ? player->GetComponent<SoundVFx>() : nullptr;
  if (!fx) {
    engine::Log::Error("SoundManager: the pooled object has no SoundVFx; '" + clip->name() +
                       "' is not played");
    // Given back by hand, because without a SoundVFx nothing would return it later.
    if (player) soundPool->ReturnObject(player);
    return;
  }
  fx->Play(clip, loop);
}

void SoundManager::PlayTakeDown() {
  const char* name = doneSwitch ? "Object_TakeDown1" : "Object_TakeDown2";
  auto it = nameToSound.find(name);
  // Leaves without the warning PlaySound logs and without flipping the switch, so the next drop
  // tries the same name again.
  if (it == nameToSound.end()) return;
  // From the initial false the drops run TakeDown2, TakeDown1, TakeDown2. The flip happens even
  // with effects switched off, since PlaySound checks the preference afterwards.
  doneSwitch = !doneSwitch;
  PlaySound(it->second, false);
}

void SoundManager::StoreSwitch(const char* key, bool on) {
  engine::PlayerPrefs::SetInt(key, on ? 0 : AudioPrefs::SWITCHED_OFF);
  // A phone app is killed rather than quit, so a switch is written as soon as it flips.
  engine::PlayerPrefs::Save();
}

void SoundManager::ToggleSound(bool on) {
  StoreSwitch(AudioPrefs::SOUND_ENABLED, on);
}

void SoundManager::ToggleMusic(bool on) {
  StoreSwitch(AudioPrefs::MUSIC_ENABLED, on);
  // The authored bgMusic goes first; when it is unset or its component is gone, the surviving
  // instance is used.
  BackgroundMusic* music = bgMusic ? bgMusic.Get() : BackgroundMusic::Instance.Get();
  if (!music || !music->audioSource) return;
  music->audioSource->SetMute(!on);
  // Music paused for a video while it was muted stays paused until it is switched back on.
  if (on && music->audioSource->isPaused()) music->ContinueMusic();
}

void SoundManager::ToggleVibrator(bool on) {
  StoreSwitch(AudioPrefs::VIBRATOR_ENABLED, on);
}

}  // namespace neatly
