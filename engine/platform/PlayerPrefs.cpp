#include "engine/platform/PlayerPrefs.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/assets/JsonParse.h"
#include "engine/assets/JsonText.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

using nlohmann::json;
using PrefValue = std::variant<int32_t, float, std::string>;

constexpr const char* FILE_NAME = "prefs.json";

struct PrefsState {
  std::map<std::string, PrefValue> values;
  std::string folder;  // the data folder the values were loaded from
  bool loaded = false;
  bool dirty = false;
  // The old file could be neither read nor moved aside; saving would destroy it.
  bool saveBlocked = false;
  // The last write failed; the end-of-frame flush waits for the next change instead of retrying every frame.
  bool writeFailed = false;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

std::string FilePath(const PrefsState& s) {
  return s.folder + "/" + FILE_NAME;
}

std::string Describe(const json& value) {
  return JsonExcerpt(value);
}

// Reads one {"type":value} entry; false with the reason when it is malformed.
bool ParseEntry(const json& entry, PrefValue& out, std::string& why) {
  if (!entry.is_object() || entry.size() != 1) {
    why = "expected {\"int\":..}, {\"float\":..} or {\"string\":..}, got " + Describe(entry);
    return false;
  }
  const std::string& type = entry.begin().key();
  const json& v = entry.begin().value();
  if (type == "int") {
    bool fits = v.is_number_integer() &&
                (v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                        : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX);
    if (!fits) {
      why = "expected a 32-bit integer, got " + Describe(v);
      return false;
    }
    out = v.get<int32_t>();
    return true;
  }
  if (type == "float") {
    double d = 0.0;
    bool ok = v.is_number() ? (d = v.get<double>(), !std::isinf(static_cast<float>(d)))
                            : v.is_string() && JsonText::ParseNonFinite(v.get_ref<const std::string&>(), d);
    if (!ok) {
      why = "expected a float, got " + Describe(v);
      return false;
    }
    out = JsonText::FloatFromDouble(d);
    return true;
  }
  if (type == "string") {
    if (!v.is_string()) {
      why = "expected a string, got " + Describe(v);
      return false;
    }
    out = v.get<std::string>();
    return true;
  }
  why = "unknown value type \"" + type + "\"";
  return false;
}

std::string Serialize(const std::map<std::string, PrefValue>& values) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : values) {
    if (!first) out += ',';
    first = false;
    JsonText::AppendString(out, key);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      out += ":{\"int\":" + std::to_string(*i) + "}";
    } else if (const float* f = std::get_if<float>(&value)) {
      out += ":{\"float\":";
      JsonText::AppendFloat(out, *f);
      out += '}';
    } else {
      out += ":{\"string\":";
      JsonText::AppendString(out, std::get<std::string>(value));
      out += '}';
    }
  }
  out += '}';
  return out;
}

void Load(PrefsState& s) {
  s.values.clear();
  s.dirty = false;
  s.saveBlocked = false;
  s.folder = DataFolder::GetPersistentDataPath();
  s.loaded = true;

  std::string path = FilePath(s);
  if (!Files::FileExists(path)) return;

  bool damaged = false;
  std::string readError;
  std::optional<std::string> text = Files::ReadFile(path, &readError);
  if (!text) {
    // Only bytes that do not parse are corrupt; a file that cannot be read now may read fine later.
    Log::Error("Cannot read preferences file " + path + " (" + readError +
               "); it is left as it is, preferences start empty and will not be saved this session");
    s.saveBlocked = true;
    return;
  } else {
    json root;
    std::string why;
    if (!ParseJson(*text, root, why)) {
      Log::Error("Cannot parse preferences file " + path + ": " + why + "; starting with empty preferences");
      damaged = true;
    }
    if (!damaged && !root.is_object()) {
      Log::Error("Cannot parse preferences file " + path + ": expected an object, got " +
                 std::string(root.type_name()) + "; starting with empty preferences");
      damaged = true;
    }
    if (!damaged) {
      for (auto it = root.begin(); it != root.end(); ++it) {
        PrefValue value;
        std::string why;
        bool parsed = false;
        try {
          parsed = ParseEntry(it.value(), value, why);
        } catch (const json::exception& e) {
          why = JsonErrorText(e);
        }
        if (parsed) {
          s.values[it.key()] = std::move(value);
        } else {
          Log::Error("Preferences file " + path + ": key \"" + it.key() + "\": " + why + "; skipping it");
          damaged = true;
        }
      }
    }
  }
  if (!damaged) return;

  // Keep the original, so the next save cannot destroy what could not be read.
  std::string error;
  if (std::optional<std::string> aside = Files::MoveAside(path, &error)) {
    Log::Error("Moved unreadable preferences file " + path + " to " + *aside);
  } else {
    Log::Error(error + "; preferences will not be saved over it");
    s.saveBlocked = true;
  }
}

bool SaveState(PrefsState& s) {
  std::string path = FilePath(s);
  if (s.saveBlocked) {
    Log::Error("Not saving preferences: " + path + " could not be read or moved aside and would be lost");
    return false;
  }
  FileResult written = Files::WriteFileAtomic(path, Serialize(s.values));
  if (!written) {
    Log::Error("Cannot save preferences: " + written.error);
    s.writeFailed = true;
    return false;
  }
  s.dirty = false;
  s.writeFailed = false;
  return true;
}

// The store, loaded from the current data folder.
PrefsState& Loaded() {
  PrefsState& s = State();
  if (s.loaded && s.folder != DataFolder::GetPersistentDataPath()) {
    // The values belong to the folder they came from; keep them there before switching.
    if (s.dirty) SaveState(s);
    s.loaded = false;
  }
  if (!s.loaded) Load(s);
  return s;
}

// Changes reach the disk at the end of the frame that made them: a kill loses at most the frame in
// progress, and a frame that changes ten values writes the file once. A scene that closes flushes too.
[[maybe_unused]] const bool g_hooks = [] {
  auto flush = [](Scene&) {
    PrefsState& s = State();
    if (s.loaded && s.dirty && !s.saveBlocked && !s.writeFailed) SaveState(s);
  };
  FrameHooks::Register(FramePhase::EndFrame, 0, flush);
  FrameHooks::Register(FramePhase::SceneClosed, 0, flush);
  return true;
}();

template <typename T>
T Get(const std::string& key, T defaultValue) {
  PrefsState& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

void Set(const std::string& key, PrefValue value) {
  PrefsState& s = Loaded();
  auto it = s.values.find(key);
  // Setting what is already there writes nothing (a slider dragged onto its own value).
  if (it != s.values.end() && it->second == value) return;
  s.values[key] = std::move(value);
  s.dirty = true;
  s.writeFailed = false;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
  Set(key, value);
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
  return Get(key, defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Get(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  return Loaded().values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  PrefsState& s = Loaded();
  if (s.values.erase(key) > 0) s.dirty = true;
  s.writeFailed = false;
}

void PlayerPrefs::DeleteAll() {
  PrefsState& s = Loaded();
  if (!s.values.empty()) s.dirty = true;
  s.writeFailed = false;
  s.values.clear();
}

bool PlayerPrefs::Save() {
  return SaveState(Loaded());
}

void PlayerPrefs::Reload() {
  Load(State());
}

}  // namespace engine
