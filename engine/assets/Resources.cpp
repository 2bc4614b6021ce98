/*
 * Turns resource paths into files below one assets folder, parses them as JSON and keeps built
 * templates in a process-wide cache. LoadTemplate reads through LoadJson, and both name the file
 * through FilePath, so a new root takes effect at the next load. A failed load returns null with a
 * message in error and leaves the cache as it was, so the next call reads the file again.
 */
#include "engine/assets/Resources.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/JsonParse.h"
#include "engine/assets/Template.h"

namespace engine {

namespace {
std::string& Root() {
  // Runs once, on first use: a non-empty NEATLY_ASSETS wins, then an installed folder that holds
  // project.json, then the folder set at build time.
  static std::string root = [] {
    const char* env = std::getenv("NEATLY_ASSETS");
    if (env && *env) return std::string(env);
#ifdef NEATLY_INSTALLED_ASSETS
    // An installed game keeps its assets beside its program ("bin/../share/neatly/assets"), wherever the
    // install prefix is, and needs no source tree.
    if (char* base = SDL_GetBasePath()) {
      std::filesystem::path installed = std::filesystem::path(base) / NEATLY_INSTALLED_ASSETS;
      SDL_free(base);
      // With an error code, a path that cannot be examined counts as not installed instead of
      // throwing.
      std::error_code ec;
      if (std::filesystem::is_regular_file(installed / "project.json", ec))
        return installed.lexically_normal().string();
    }
#endif
#ifdef NEATLY_ASSETS_DIR
    return std::string(NEATLY_ASSETS_DIR);
#else
    return std::string("assets");
#endif
  }();
  return root;
}

std::map<std::string, std::shared_ptr<const Template>>& TemplateCache() {
  static std::map<std::string, std::shared_ptr<const Template>> cache;
  return cache;
}
}  // namespace

const std::string& Resources::AssetsRoot() {
  return Root();
}

void Resources::SetAssetsRoot(std::string root) {
  Root() = std::move(root);
  // Cache keys are resource paths without the root, so entries from the old folder would otherwise
  // answer for the new one.
  ClearCache();
}

std::string Resources::FilePath(const std::string& resourcePath, const std::string& extension) {
  return Root() + "/" + resourcePath + extension;
}

std::shared_ptr<const nlohmann::ordered_json> Resources::LoadJson(const std::string& resourcePath,
                                                                  std::string& error) {
  // Resource paths come from authored data; keep them inside the assets folder.
  if (resourcePath.find("..") != std::string::npos || (!resourcePath.empty() && resourcePath[0] == '/')) {
    error = "resource path '" + resourcePath + "' leaves the assets folder";
    return nullptr;
  }
  std::string file = FilePath(resourcePath);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": missing asset '" + resourcePath + "'";
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::ordered_json doc;
  std::string why;
  if (!ParseJson(text.str(), doc, why)) {
    error = file + ": not valid JSON: " + why;
    return nullptr;
  }
  return std::make_shared<const nlohmann::ordered_json>(std::move(doc));
}

std::shared_ptr<const Template> Resources::LoadTemplate(const std::string& resourcePath, std::string& error) {
  auto& cache = TemplateCache();
  auto it = cache.find(resourcePath);
  if (it != cache.end()) return it->second;
  auto doc = LoadJson(resourcePath, error);
  if (!doc) return nullptr;
  if (!doc->is_object()) {
    error = FilePath(resourcePath) + ": a template must be a JSON object";
    return nullptr;
  }
  auto tpl = std::make_shared<const Template>(FilePath(resourcePath), *doc);
  // Ownership is shared: ClearCache drops the cache's share, and a template still held elsewhere
  // stays valid.
  cache[resourcePath] = tpl;
  return tpl;
}

void Resources::ClearCache() {
  TemplateCache().clear();
}

}  // namespace engine
