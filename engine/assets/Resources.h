#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AuthoredReader.h"
#include "engine/core/Log.h"

namespace engine {

class Template;

// Assets by resource path under the assets folder: "Levels/Level3" reads assets/Levels/Level3.json.
class Resources {
 public:
  // The assets folder (defaults to the source tree's assets/, or $NEATLY_ASSETS).
  static const std::string& AssetsRoot();
  static void SetAssetsRoot(std::string root);
  // Full file path of a resource path with an extension.
  static std::string FilePath(const std::string& resourcePath, const std::string& extension = ".json");

  // Parses a JSON asset; nullptr with a message naming the file when it is missing or malformed.
  static std::shared_ptr<const nlohmann::ordered_json> LoadJson(const std::string& resourcePath,
                                                                std::string& error);
  // A template (cached after the first load); nullptr with a message naming the file when it fails.
  static std::shared_ptr<const Template> LoadTemplate(const std::string& resourcePath, std::string& error);
  // Reads an authored record (catalogues, settings) into value; problems name the file and field.
  template <typename T>
  static bool LoadRecord(const std::string& resourcePath, T& value, std::string& error) {
    auto doc = LoadJson(resourcePath, error);
    if (!doc) return false;
    AuthoredReader reader(*doc, FilePath(resourcePath), nullptr);
    reader.ReadInto(value);
    for (const std::string& e : reader.errors()) Log::Error(e);
    if (!reader.errors().empty()) error = reader.errors().front();
    return true;
  }
  // Forgets cached templates (tests that rewrite asset files).
  static void ClearCache();
};

}  // namespace engine
