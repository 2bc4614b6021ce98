/*
 * Loads the level progress when the game start event arrives and writes it back on request.
 * LoadGame ends in one of three ways: the parsed record, an empty record with saving blocked
 * because the old file is still in place, or a new record that is written and announced. SaveGame
 * obeys that block, so a file that could not be loaded or moved is never overwritten.
 */
#include "game/persistence/SaveSystem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(SaveSystem)

void SaveSystem::Awake() {
  // Only the first instance listens, so a second one in the scene does not load the file again.
  if (!Instance) {
    Instance = this;
    GameEventManager::AddEventListener<GameEvent_GameStart>(this, &SaveSystem::GameStarted);
    m_listening = true;
  }
}

void SaveSystem::OnDestroy() {
  // The bus outlives the save system.
  if (m_listening) GameEventManager::RemoveEventListener<GameEvent_GameStart>(this, &SaveSystem::GameStarted);
  m_listening = false;
}

std::string SaveSystem::SavePath() {
  return engine::DataFolder::GetPersistentDataPath() + "/" + SAVE_FILE_NAME;
}

SaveData* SaveSystem::LoadGame() {
  const std::string path = SavePath();
  bool heldNull = false;
  if (engine::Files::FileExists(path)) {
    std::string readError;
    auto text = engine::Files::ReadFile(path, &readError);
    if (!text) {
      // Only bytes that do not parse are corrupt; a file that cannot be read now may read fine later.
      engine::Log::Error("Save file " + path + " could not be read (" + readError +
                         "); it is left as it is and progress will not be saved this session");
      // Nothing in this class clears the block, so it holds for the life of the component.
      // Returning here also skips the reset, which would save, and the new game event.
      m_saveBlocked = true;
      data = std::make_unique<SaveData>();
      return data.get();
    }
    // Parsing fills a separate record, so a failure halfway leaves data as it was.
    auto record = std::make_unique<SaveData>();
    std::string error;
    engine::JsonReadResult result = engine::FromJson(*text, *record, error);
    if (result == engine::JsonReadResult::Ok) {
      data = std::move(record);
      return data.get();
    }
    // Never overwrite what the player had: keep the unreadable file aside, then play on as on a first run.
    heldNull = result == engine::JsonReadResult::Null;
    // A null document parses without an error text, so the reason is supplied here.
    std::string reason = heldNull ? "it holds no record (null)" : error;
    std::string moveError;
    auto aside = engine::Files::MoveAside(path, &moveError);
    if (!aside) {
      // Without moving it the new save would overwrite the player's file; play on without saving instead.
      engine::Log::Error("Save file " + path + " could not be loaded (" + reason + ") nor moved aside (" +
                         moveError + "); progress will not be saved this session");
      m_saveBlocked = true;
      data = std::make_unique<SaveData>();
      return data.get();
    }
    engine::Log::Error("Save file " + path + " could not be loaded: " + reason + "; kept it as " + *aside +
                       " and started a new save");
  }
  // Reached with the flag set only when a null file was moved aside; a missing file or a parse
  // error logs no delayed message.
  if (heldNull) {
    engine::Tween::DelayedCallRealtime(3.0f, [] { engine::Log::Error("LoadFailed ~~"); });
  }
  engine::Log::Info("Save data not found in " + path + ", creating new save file");
  data = std::make_unique<SaveData>();
  // data must be assigned first: the reset saves through SaveSystem, and SaveGame returns false
  // while data is null. Listeners of the event below therefore find the record in place.
  data->ResetLevelData();
  GameEventManager::AddGameEvent<GameEvent_NewSaveGame>(Nullable_GameEvent::EventData());
  return data.get();
}

bool SaveSystem::SaveGame() {
  if (!data) return false;
  if (m_saveBlocked) {
    engine::Log::Error("Game Saved Error>>>>>>>>>>>> " + SavePath() +
                       " could not be read and is left as it is; not saving over it");
    return false;
  }
  const std::string path = SavePath();
  std::string text = engine::ToJson(*data);
  // The whole file is replaced in one step, so a failed write does not leave a half-written save.
  engine::FileResult written = engine::Files::WriteFileAtomic(path, text);
  if (!written) {
    engine::Log::Error("Game Saved Error>>>>>>>>>>>> " + written.error);
    return false;
  }
  engine::Log::Info("Game Saved to: " + path);
  return true;
}

}  // namespace neatly
