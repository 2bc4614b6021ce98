#include "game/persistence/GameDataManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/SaveAndLoadManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(GameDataManager)

void GameDataManager::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("staticGameData", staticGameDataAsset);
  v("gameDataSaveKey", gameDataSaveKey);
}

void GameDataManager::Awake() {
  if (!Instance) Instance = this;
  LoadCatalogue();
}

void GameDataManager::LoadCatalogue() {
  if (staticGameDataAsset.empty()) return;
  std::string error;
  auto catalogue = std::make_unique<StaticGameData>();
  if (engine::Resources::LoadRecord(staticGameDataAsset, *catalogue, error)) {
    staticGameData = std::move(catalogue);
  } else {
    engine::Log::Error("GameDataManager: skin catalogue not loaded: " + error);
  }
}

void GameDataManager::Start() {
  std::string error;
  StorageGameData loaded;
  switch (SaveAndLoadManager::LoadData(gameDataSaveKey, loaded, error)) {
    case LoadStatus::Loaded:
      storageGameData = std::move(loaded);
      break;
    case LoadStatus::Missing:
      // A new record; it reaches the disk at the first SaveGameData.
      storageGameData = StorageGameData();
      break;
    case LoadStatus::Unreadable:
      // The bytes may be fine once the disk or the permissions are; never replace what could not be read.
      engine::Log::Error("Economy file could not be read: " + error +
                         "; it is left as it is and the economy will not be saved this session");
      storageGameData = StorageGameData();
      m_saveBlocked = true;
      break;
    case LoadStatus::Corrupt: {
      // Keep the player's file aside rather than overwrite it at the next save.
      std::string moveError;
      auto aside = engine::Files::MoveAside(SaveAndLoadManager::PathFor(gameDataSaveKey), &moveError);
      engine::Log::Error("Economy file could not be loaded: " + error + "; " +
                         (aside ? "kept it as " + *aside : "could not move it aside (" + moveError + ")") +
                         " and started a new record");
      storageGameData = StorageGameData();
      // A file still in the way would be overwritten by the next save; keep this session from writing.
      m_saveBlocked = !aside;
      break;
    }
  }
  if (staticGameData) staticGameData = staticGameData->Copy();
  int32_t n = engine::PlayerPrefs::GetInt(ENTER_GAME_NUM_KEY, 0);
  enterGameNum = engine::Mathf::SaturatingAdd(n, 1);
  engine::PlayerPrefs::SetInt(ENTER_GAME_NUM_KEY, enterGameNum);
}

void GameDataManager::SaveGameData() {
  if (m_saveBlocked) {
    engine::Log::Error("SaveGameData skipped: the economy file " +
                       SaveAndLoadManager::PathFor(gameDataSaveKey) +
                       " could not be read or moved aside and would be lost");
    return;
  }
  if (SaveAndLoadManager* store = SaveAndLoadManager::Instance.Get()) {
    store->SaveData(gameDataSaveKey, storageGameData);
  } else {
    engine::Log::Error("SaveGameData: no SaveAndLoadManager in the scene; economy not written");
  }
}

}  // namespace neatly
