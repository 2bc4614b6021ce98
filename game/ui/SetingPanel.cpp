/*
 * Connects the three mute switches to SoundManager and to the stored preferences. A flip goes
 * through the listener made in OnCreate, which plays the click and then calls the switch's method;
 * Open goes the other way and sets the switches from PlayerPrefs. Switches and channels have
 * opposite senses: on means silent.
 */
#include "game/ui/SetingPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioPrefs.h"
#include "game/audio/SoundManager.h"
#include "game/persistence/StorageGameData.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(SetingPanel)

void SetingPanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v("m_musicToggle", m_musicToggle);
  v("m_soundToggle", m_soundToggle);
  v("m_vibrateToggle", m_vibrateToggle);
  v("m_resetButton", m_resetButton);
  v("m_testAddCoinsButton", m_testAddCoinsButton);
}

void SetingPanel::OnCreate() {
  BasePanel::OnCreate();
  engine::Ref<SetingPanel> self(this);
  // One listener serves all three switches, with the method to call passed as a member pointer. An
  // unset switch is skipped.
  auto listen = [self](engine::Toggle* toggle, void (SetingPanel::*action)(bool)) {
    if (!toggle) return;
    toggle->onValueChanged.AddListener([self, action](bool isOn) {
      if (!self) return;
      // Clicked before the change, so switching the sound effects off is still heard.
      if (!self->m_showingStored) UIServices::PlaySound("toggle");
      (self.Get()->*action)(isOn);
    });
  };
  listen(m_musicToggle.Get(), &SetingPanel::MusicSwitch);
  listen(m_soundToggle.Get(), &SetingPanel::SoundSwich);
  listen(m_vibrateToggle.Get(), &SetingPanel::VibrateSwich);
  if (m_resetButton)
    m_resetButton->onClick.AddListener([self] {
      if (self) self->OnClickResetButton();
    });
  if (m_testAddCoinsButton)
    m_testAddCoinsButton->onClick.AddListener([self] {
      if (self) self->OnClickTestAddCoins();
    });
}

// The caller's callback is dropped: the base class gets nullptr in its place.
void SetingPanel::Open(Callback) {
  BasePanel::Open(nullptr);
  auto stored = [](const char* key) {
    // A key never written reads as 0, which differs from the stored 1 of a muted channel, so on a
    // first run the switches show off and the channels count as audible.
    return engine::PlayerPrefs::GetInt(key, 0) == AudioPrefs::SWITCHED_OFF;
  };
  // Must stay set across all three SetIsOn calls. It holds back only the click: a listener that
  // runs meanwhile still calls its switch method, with the value just read.
  m_showingStored = true;
  if (m_soundToggle) m_soundToggle->SetIsOn(stored(AudioPrefs::SOUND_ENABLED));
  if (m_musicToggle) m_musicToggle->SetIsOn(stored(AudioPrefs::MUSIC_ENABLED));
  if (m_vibrateToggle) m_vibrateToggle->SetIsOn(stored(AudioPrefs::VIBRATOR_ENABLED));
  m_showingStored = false;
}

void SetingPanel::MusicSwitch(bool isOn) {
  // Inverted because ToggleMusic takes whether the channel plays: switch on (true) passes false.
  // The sound and vibration switches do the same.
  if (SoundManager::Instance) SoundManager::Instance->ToggleMusic(!isOn);
}

void SetingPanel::SoundSwich(bool isOn) {
  if (SoundManager::Instance) SoundManager::Instance->ToggleSound(!isOn);
}

void SetingPanel::VibrateSwich(bool isOn) {
  if (SoundManager::Instance) SoundManager::Instance->ToggleVibrator(!isOn);
}

void SetingPanel::OnClickResetButton() {
  engine::Log::Info("On Click Reset Button ----- ");
  Close(nullptr);
}

void SetingPanel::OnClickTestAddCoins() {
  // Coins are added before the save and the counter refresh, so that both see the new total.
  if (StorageGameData* storage = UIServices::Storage()) storage->EditCoins(TEST_COINS);
  UIServices::SaveGameData();
  if (MainMenuManager::Instance) MainMenuManager::Instance->RefreshUI();
}

}  // namespace neatly
