#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The key/value preference store: small settings and counters kept between runs.
//
// Values live in memory and reach "prefs.json" in the persistent data folder (written atomically) at
// the end of every frame that changed them, at Save() and on quit. The store loads lazily on first access
// from the current data folder, and again when that folder has changed since (unsaved values are first saved
// to the folder they came from). A key holds one value of one type; getting it as another type gives the
// default. Main thread only.
//
// File shape: one object, keys sorted, each value wrapped in its type so int 3 and float 3.0 stay
// apart: {"EnterGameNum":{"int":3},"musicVolume":{"float":0.5},"name":{"string":"Ann"}}.
// Ints are 32-bit; floats use the JsonText number form. A file that cannot be parsed is logged
// with its path and moved aside (MoveAside), and the store starts empty; entries that are malformed
// are logged and skipped, and the file is moved aside too so nothing is lost when the store is next
// saved.
class PlayerPrefs {
 public:
  // Stores an integer under key, replacing any value of any type.
  static void SetInt(const std::string& key, int32_t value);
  // The integer under key, or defaultValue when there is none (or the key holds another type).
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  // Stores a float under key, replacing any value of any type.
  static void SetFloat(const std::string& key, float value);
  // The float under key, or defaultValue when there is none (or the key holds another type).
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  // Stores a string under key, replacing any value of any type.
  static void SetString(const std::string& key, const std::string& value);
  // The string under key, or defaultValue when there is none (or the key holds another type).
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // True when key holds a value of any type.
  static bool HasKey(const std::string& key);
  // Removes key and its value.
  static void DeleteKey(const std::string& key);
  // Removes every key.
  static void DeleteAll();
  // Writes every value to "prefs.json"; false (logged) when the file could not be written.
  static bool Save();
  // Forgets the values in memory, unsaved ones included, and reads the current data folder's file.
  static void Reload();
};

}  // namespace engine
