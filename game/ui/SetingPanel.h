#pragma once

#include "engine/core/Object.h"
#include "game/ui/BasePanel.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace neatly {

// The settings panel: three mute switches (music, sound effects, vibration). A switch that is on silences
// its channel, and its preference stores 1.
class SetingPanel : public BasePanel {
 public:
  // Coins the test button adds.
  static constexpr int TEST_COINS = 1000;

  engine::Ref<engine::Toggle> m_musicToggle;
  engine::Ref<engine::Toggle> m_soundToggle;
  engine::Ref<engine::Toggle> m_vibrateToggle;
  // The reset and test-coins buttons (each optional).
  engine::Ref<engine::Button> m_resetButton;
  engine::Ref<engine::Button> m_testAddCoinsButton;

  const char* TypeName() const override { return "SetingPanel"; }
  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  // Opens the panel with the switches as stored.
  void Open(Callback callback) override;
  // The music, sound and vibration switches; isOn silences the channel.
  void MusicSwitch(bool isOn);
  void SoundSwich(bool isOn);
  void VibrateSwich(bool isOn);
  // Closes the panel; nothing is reset.
  void OnClickResetButton();
  // Adds test coins and saves.
  void OnClickTestAddCoins();

 private:
  // True while Open sets the switches from the preferences: no player flipped them, so they stay quiet.
  bool m_showingStored = false;
};

}  // namespace neatly
