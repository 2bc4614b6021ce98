/*
 * Stores shader passes by name and index, holds each material's properties, and loads materials
 * from JSON. Passes and loaded assets live in two process-wide maps. LoadAsset checks the shader
 * against the pass map, so passes must be registered before an asset that names them is loaded.
 * Loaded materials are shared: a setter call on one shows for all its users, and the copy
 * constructor gives a separate set of properties.
 */
#include "engine/render/Material.h"

#include <map>
#include <utility>

#include "engine/assets/AuthoredReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

using json = nlohmann::ordered_json;

namespace {
// Built on first use, so a static initialiser in another source file can register a pass whatever
// the initialisation order.
std::map<std::pair<std::string, int>, Material::Pass>& Passes() {
  static std::map<std::pair<std::string, int>, Material::Pass> passes;
  return passes;
}
std::map<std::string, std::shared_ptr<Material>>& AssetCache() {
  static std::map<std::string, std::shared_ptr<Material>> cache;
  return cache;
}

// Elements missing from a shorter array keep the values the caller put in out. On failure out may
// already be partly overwritten, so callers must drop it.
bool ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); i++) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// Reads the properties of one group ("floats", "colors", ...) through read, logging what it rejects.
template <typename F>
void ReadGroup(const json& doc, const char* group, const std::string& file, F&& read) {
  auto it = doc.find(group);
  if (it == doc.end()) return;
  if (!it->is_object()) {
    Log::Error(file + ": field '" + group + "': expected an object of properties");
    return;
  }
  for (auto p = it->begin(); p != it->end(); ++p) {
    // An empty string means the property was accepted; a problem is logged and the loop goes on to
    // the next property.
    std::string problem = read(p.key(), p.value());
    if (!problem.empty()) Log::Error(file + ": field '" + group + "." + p.key() + "': " + problem);
  }
}
}  // namespace

bool Material::RegisterPass(const std::string& shader, int index, Pass pass) {
  // Registering the same shader and index again replaces the earlier pass.
  Passes()[{shader, index}] = std::move(pass);
  return true;
}

const Material::Pass* Material::FindPass(const std::string& shader, int index) {
  // Map entries stay put when others are added, so the returned pointer survives later
  // registrations.
  auto it = Passes().find({shader, index});
  return it == Passes().end() ? nullptr : &it->second;
}

bool Material::IsKnownShader(const std::string& shader) {
  return shader == DEFAULT_SHADER || FindPass(shader, 0) != nullptr;
}

Material::Material(std::string shader) : m_shader(std::move(shader)) {}

// Textures are shared with the source, not duplicated. The version is not copied and starts again
// at 1, so versions of two materials can't be compared with each other.
Material::Material(const Material& other)
    : m_name(other.m_name + " (Instance)"),
      m_shader(other.m_shader),
      m_assetPath(other.m_assetPath),
      m_floats(other.m_floats),
      m_vectors(other.m_vectors),
      m_colors(other.m_colors),
      m_textures(other.m_textures) {}

// Takes any name unchecked, unlike LoadAsset.
void Material::SetShader(std::string shader) {
  m_shader = std::move(shader);
  m_version++;
}

int Material::passCount() const {
  // Stops at the first gap: passes 0, 1 and 3 count as 2.
  int n = 0;
  while (FindPass(m_shader, n)) n++;
  return n;
}

void Material::SetFloat(const std::string& property, float value) {
  m_floats[property] = value;
  // Moves even when the value is the same as before.
  m_version++;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  // Looking up with find avoids inserting an entry, which would make HasFloat true for a property
  // nobody set.
  auto it = m_floats.find(property);
  return it == m_floats.end() ? fallback : it->second;
}

void Material::SetVector(const std::string& property, Vector4 value) {
  m_vectors[property] = value;
  m_version++;
}

Vector4 Material::GetVector(const std::string& property, Vector4 fallback) const {
  auto it = m_vectors.find(property);
  return it == m_vectors.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& property, Color value) {
  m_colors[property] = value;
  m_version++;
}

Color Material::GetColor(const std::string& property, Color fallback) const {
  auto it = m_colors.find(property);
  return it == m_colors.end() ? fallback : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
  // A null texture still takes an entry, so HasTexture reports true while GetTexture returns
  // nullptr.
  m_textures[property] = std::move(texture);
  m_version++;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
  auto it = m_textures.find(property);
  return it == m_textures.end() ? nullptr : it->second;
}

uint64_t Material::textureStamp() const {
  // FNV-style mix of which textures are bound and how often each was redrawn.
  uint64_t h = 1469598103934665603ull;
  for (const auto& [name, texture] : m_textures) {
    // The address catches a rebinding and the texture's version catches a redraw in place, which
    // leaves m_version untouched. Because addresses go in, a stamp only has meaning within one
    // run.
    h = (h ^ reinterpret_cast<uintptr_t>(texture.get())) * 1099511628211ull;
    h = (h ^ (texture ? texture->version() : 0)) * 1099511628211ull;
  }
  return h;
}

std::shared_ptr<Material> Material::LoadAsset(const std::string& resourcePath, std::string& error) {
  auto& cache = AssetCache();
  std::string file = Resources::FilePath(resourcePath);
  auto cached = cache.find(file);
  // Only successful loads are cached, so a missing or malformed file is tried again on the next
  // call.
  if (cached != cache.end()) return cached->second;
  auto doc = Resources::LoadJson(resourcePath, error);
  if (!doc) return nullptr;
  if (!doc->is_object()) {
    error = file + ": a material must be a JSON object";
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  material->m_assetPath = resourcePath;
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path becomes the name;
  // "art/dirt" gives "dirt".
  material->m_name = resourcePath.substr(resourcePath.rfind('/') + 1);
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    const std::string& key = it.key();
    if (key != "shader" && key != "floats" && key != "vectors" && key != "colors" && key != "textures")
      Log::Error(file + ": unknown field '" + key + "'");
  }
  if (auto s = doc->find("shader"); s != doc->end()) {
    if (!s->is_string())
      Log::Error(file + ": field 'shader': expected a shader name");
    else if (!IsKnownShader(s->get<std::string>()))
      Log::Error(file + ": field 'shader': unknown shader '" + s->get<std::string>() + "'; using " +
                 DEFAULT_SHADER);
    else
      material->m_shader = s->get<std::string>();
  }
  ReadGroup(*doc, "floats", file, [&](const std::string& name, const json& v) -> std::string {
    if (!v.is_number()) return "expected a number";
    // Written straight to the map rather than through SetFloat, so a freshly loaded material is
    // still at version 1.
    material->m_floats[name] = v.get<float>();
    return "";
  });
  ReadGroup(*doc, "vectors", file, [&](const std::string& name, const json& v) -> std::string {
    // Missing components stay 0: [1, 1] becomes (1, 1, 0, 0).
    float f[4] = {0, 0, 0, 0};
    if (!ReadFloats(v, f, 2, 4)) return "expected [x, y] up to [x, y, z, w]";
    material->m_vectors[name] = {f[0], f[1], f[2], f[3]};
    return "";
  });
  ReadGroup(*doc, "colors", file, [&](const std::string& name, const json& v) -> std::string {
    Color c;
    // Alpha defaults to 1, so [r, g, b] is opaque.
    float f[4] = {0, 0, 0, 1};
    // A string that doesn't parse falls through to ReadFloats, which rejects it for not being an
    // array, and so reaches the error message.
    if (v.is_string() && ParseHexColor(v.get<std::string>(), c)) {
    } else if (ReadFloats(v, f, 3, 4)) {
      c = {f[0], f[1], f[2], f[3]};
    } else {
      return "expected \"#RRGGBBAA\" or [r, g, b, a]";
    }
    material->m_colors[name] = c;
    return "";
  });
  ReadGroup(*doc, "textures", file, [&](const std::string& name, const json& v) -> std::string {
    if (!v.is_string()) return "expected a resource path of a PNG";
    std::string textureError;
    auto texture = TextureCache::Get(Resources::FilePath(v.get<std::string>(), ".png"), textureError);
    // The property stays unset when its texture fails to load; the rest of the material is kept.
    if (!texture) return textureError;
    material->m_textures[name] = texture;
    return "";
  });
  // Cached even when some members were rejected, so those messages appear once per load and not
  // for each user.
  cache[file] = material;
  return material;
}

void Material::ClearCache() {
  // Materials still held elsewhere live on, but the next LoadAsset builds a new object that no
  // longer shares changes with them.
  AssetCache().clear();
}

}  // namespace engine
