#pragma once

#include <string>

namespace neatly {
struct StorageGameData;
}

namespace neatly::UIServices {

// The banner and sound calls the menus make; each does nothing when its service is not in the scene.
void ShowCollapsibleBanner();
void ShowMRECBanner();
void HideMRECBanner();
// Fraction of the screen's height the bottom banner covers now (0 when none shows).
float BottomBannerFraction();
// Plays a sound effect by name through the sound manager.
void PlaySound(const std::string& name);
// Writes the economy file now.
void SaveGameData();
// The economy record, or nullptr when there is no game-data manager.
StorageGameData* Storage();
// The stored coin total (0 without a record).
int Coins();
// Moves on to the next level; after the last level, back to the menu rather than an empty game screen.
void NextLevelOrHome();
// (screen width / screen height) / 0.5625: 1 on a 9:16 screen.
float AdaptationFactor();
// The scale of pop-up cards: the adaptation factor on screens wider than 9:16, 1 on taller ones (the
// canvases grow taller there instead of narrower, so a card authored for 1080 units wide already fits).
float PanelScale();

}  // namespace neatly::UIServices
