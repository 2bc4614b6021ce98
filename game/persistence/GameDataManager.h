#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/core/ExecutionOrder.h"
#include "game/persistence/StaticGameData.h"
#include "game/persistence/StorageGameData.h"

namespace neatly {

// Holds the economy record (coins, hints, finished levels, skins) and the skin catalogue, and counts starts.
class GameDataManager : public engine::Behaviour {
 public:
  static inline engine::Ref<GameDataManager> Instance;
  // Preference key counting application starts.
  static constexpr const char* ENTER_GAME_NUM_KEY = "EnterGameNum";

  // Asset path of the authored skin catalogue (under assets/); empty for none.
  std::string staticGameDataAsset = "Data/StaticGameData";
  // The catalogue in use: a copy of the authored one.
  std::unique_ptr<StaticGameData> staticGameData;
  // The player's record.
  StorageGameData storageGameData;
  // File name of the economy file in the data folder.
  std::string gameDataSaveKey = "storageGameData";
  // Number of this application start, 1 on the first.
  int32_t enterGameNum = 0;

  const char* TypeName() const override { return "GameDataManager"; }
  void Reflect(engine::FieldVisitor& v) override;
  int ExecutionOrder() const override { return ExecutionOrder::GAME_DATA_MANAGER; }

  // Writes the economy record to its file.
  void SaveGameData();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void LoadCatalogue();

  bool m_saveBlocked = false;
};

}  // namespace neatly
