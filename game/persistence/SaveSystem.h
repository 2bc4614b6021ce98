#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/persistence/SaveData.h"

namespace neatly {

struct GameEventData;

// Keeps the level progress record and stores it as "save.json" in the persistent data folder.
class SaveSystem : public engine::Behaviour {
 public:
  static inline engine::Ref<SaveSystem> Instance;
  // File name of the progress file inside the data folder.
  static constexpr const char* SAVE_FILE_NAME = "save.json";

  // The loaded record, or none before LoadGame.
  std::unique_ptr<SaveData> data;

  const char* TypeName() const override { return "SaveSystem"; }

  // Loads "save.json", or creates, writes and announces a new record on a first run.
  SaveData* LoadGame();
  // Writes the whole record; false (and logged) when there is none or the write fails.
  bool SaveGame();
  // Full path of "save.json".
  static std::string SavePath();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The game manager's start: loads the save file.
  void GameStarted(const GameEventData&) { LoadGame(); }
  bool m_saveBlocked = false;
  bool m_listening = false;
};

}  // namespace neatly
