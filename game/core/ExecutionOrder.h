#pragma once

namespace neatly {

// Start order of the managers: loading a level in the main menu's start writes to both records, so the
// game manager (save file) and the game-data manager (economy file) must have started first.
namespace ExecutionOrder {
constexpr int GAME_MANAGER = -300;
constexpr int GAME_DATA_MANAGER = -200;
constexpr int LEVEL_MANAGER = -150;
constexpr int MAIN_MENU = -100;
}  // namespace ExecutionOrder

}  // namespace neatly
