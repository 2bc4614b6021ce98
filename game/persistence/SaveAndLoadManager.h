#pragma once

#include <optional>
#include <string>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace neatly {

// Outcome of reading a record file.
enum class LoadStatus {
  Loaded,      // out holds the record
  Missing,     // there is no file
  Corrupt,     // the bytes were read but are no record: keep the file aside and start afresh
  Unreadable,  // the file is there but cannot be read (permission, I/O error): leave it and never save over
               // it
};

// Small file store for records, keyed by file name inside the persistent data folder.
class SaveAndLoadManager : public engine::Behaviour {
 public:
  static inline engine::Ref<SaveAndLoadManager> Instance;

  // Path of the last file written.
  std::string savePath;

  const char* TypeName() const override { return "SaveAndLoadManager"; }

  // Full path of the file for a key.
  static std::string PathFor(const std::string& key) {
    return engine::DataFolder::GetPersistentDataPath() + "/" + key;
  }

  // Serialises the record and replaces the file for key; false (and logged) when the write fails.
  template <typename T>
  bool SaveData(const std::string& key, T& record) {
    std::string text = engine::ToJson(record);
    engine::Log::Info("SaveData");
    savePath = PathFor(key);
    engine::FileResult written = engine::Files::WriteFileAtomic(savePath, text);
    if (!written) {
      engine::Log::Error("SaveData failed for " + savePath + ": " + written.error);
      return false;
    }
    return true;
  }

  // Reads the record for key into out. Missing: out untouched. Corrupt and Unreadable: error names the file
  // (and the field).
  template <typename T>
  static LoadStatus LoadData(const std::string& key, T& out, std::string& error) {
    std::string path = PathFor(key);
    if (!engine::Files::FileExists(path)) return LoadStatus::Missing;
    std::string readError;
    auto text = engine::Files::ReadFile(path, &readError);
    if (!text) {
      error = readError;
      return LoadStatus::Unreadable;
    }
    T record;
    std::string why;
    engine::JsonReadResult result = engine::FromJson(*text, record, why);
    if (result == engine::JsonReadResult::Ok) {
      out = std::move(record);
      return LoadStatus::Loaded;
    }
    error =
        path + ": " + (result == engine::JsonReadResult::Null ? std::string("holds no record (null)") : why);
    return LoadStatus::Corrupt;
  }

 protected:
  void Awake() override {
    if (!Instance) Instance = this;
  }
};

}  // namespace neatly
