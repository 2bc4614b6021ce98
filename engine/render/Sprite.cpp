/*
 * Builds sprites from a texture plus a rectangle, pivot, scale and border. LoadAsset turns a
 * resource path into a PNG and an optional JSON sidecar of the same name, starts from whole-image
 * settings, lets the sidecar override them and caches the result. A missing texture fails the
 * load, while a bad sidecar is only logged. The bounds and UV rectangle are worked out from the
 * stored values on each call.
 */
#include "engine/render/Sprite.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/JsonParse.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

using json = nlohmann::ordered_json;

namespace {
// Keyed by the PNG's file path, not the resource path. The cache shares ownership, so a loaded
// sprite lives at least until ClearCache.
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  return cache;
}

// A failure part way leaves earlier numbers in out, so callers read into a scratch array and copy
// only on success.
bool ReadNumbers(const json& j, float* out, size_t count) {
  if (!j.is_array() || j.size() != count) return false;
  for (size_t i = 0; i < count; i++) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// Applies a sidecar's settings; each bad field is logged and left at its default.
struct Sidecar {
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = Sprite::DEFAULT_PIXELS_PER_UNIT;
  Vector4 border;

  // Expects rect to hold the whole image already, since a sidecar without "rect" keeps that value
  // and the border check below measures against it.
  void Read(const std::string& file, const Texture& texture) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    std::string why;
    if (!ParseJson(text.str(), doc, why)) {
      Log::Error(file + ": not valid JSON: " + why + "; using the whole image");
      return;
    }
    if (!doc.is_object()) {
      Log::Error(file + ": a sprite sidecar must be a JSON object; using the whole image");
      return;
    }
    auto fail = [&](const char* field, const std::string& what) {
      Log::Error(file + ": field '" + field + "': " + what);
    };
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      float f[4];
      if (key == "pivot") {
        if (ReadNumbers(v, f, 2))
          pivot = {f[0], f[1]};
        else
          fail("pivot", "expected [x, y]");
      } else if (key == "pixelsPerUnit") {
        if (v.is_number() && v.get<float>() > 0)
          pixelsPerUnit = v.get<float>();
        else
          fail("pixelsPerUnit", "expected a number above 0");
      } else if (key == "rect") {
        // The size is tested first, so the bounds test only sees positive sizes. On a 64x64 image,
        // x 40 with width 32 ends at 72 and is refused.
        if (!ReadNumbers(v, f, 4) || f[2] <= 0 || f[3] <= 0) {
          fail("rect", "expected [x, y, width, height] with a positive size");
        } else if (f[0] < 0 || f[1] < 0 || f[0] + f[2] > texture.width() || f[1] + f[3] > texture.height()) {
          fail("rect",
               "[" + std::to_string(static_cast<int>(f[0])) + ", " + std::to_string(static_cast<int>(f[1])) +
                   ", " + std::to_string(static_cast<int>(f[2])) + ", " +
                   std::to_string(static_cast<int>(f[3])) + "] leaves the " +
                   std::to_string(texture.width()) + "x" + std::to_string(texture.height()) + " image");
        } else {
          rect = {f[0], f[1], f[2], f[3]};
        }
      } else if (key == "border") {
        if (ReadNumbers(v, f, 4) && f[0] >= 0 && f[1] >= 0 && f[2] >= 0 && f[3] >= 0)
          border = {f[0], f[1], f[2], f[3]};
        else
          fail("border", "expected [left, bottom, right, top], none negative");
      } else {
        Log::Error(file + ": unknown field '" + key + "'");
      }
    }
    // Checked after the loop because "border" may come before "rect" in the file. Left 10 plus
    // right 8 is 18, too much for a rect 16 wide, so the whole border is dropped.
    if (border.x + border.z > rect.width || border.y + border.w > rect.height) {
      fail("border", "wider than the sprite; ignored");
      border = {};
    }
  }
};
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
  auto sprite = std::shared_ptr<Sprite>(new Sprite());
  sprite->m_texture = std::move(texture);
  sprite->m_rect = rect;
  sprite->m_pivot = pivot;
  sprite->m_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT;
  sprite->m_border = border;
  if (sprite->m_texture) sprite->m_name = sprite->m_texture->name();
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  // Measured before the texture is moved into the call below; a null texture gives an empty rect.
  Rect whole = texture
                   ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                   : Rect();
  return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& resourcePath, std::string& error) {
  // Any ".." is refused, even inside a file name.
  if (resourcePath.find("..") != std::string::npos || (!resourcePath.empty() && resourcePath[0] == '/')) {
    error = "resource path '" + resourcePath + "' leaves the assets folder";
    return nullptr;
  }
  std::string png = Resources::FilePath(resourcePath, ".png");
  auto& cache = Cache();
  auto cached = cache.find(png);
  // A hit returns before the sidecar is looked at, so edits to either file show only after
  // ClearCache. Failed loads are not stored and are tried again.
  if (cached != cache.end()) return cached->second;
  auto texture = TextureCache::Get(png, error);
  if (!texture) return nullptr;
  Sidecar sidecar;
  sidecar.rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  std::string sidecarFile = Resources::FilePath(resourcePath, ".json");
  std::error_code ec;
  if (std::filesystem::is_regular_file(sidecarFile, ec)) sidecar.Read(sidecarFile, *texture);
  auto sprite = Create(texture, sidecar.rect, sidecar.pivot, sidecar.pixelsPerUnit, sidecar.border);
  sprite->m_assetPath = resourcePath;
  // Without a slash, rfind gives npos and adding 1 wraps to 0, which keeps the whole path;
  // "ui/star" gives "star".
  sprite->m_name = resourcePath.substr(resourcePath.rfind('/') + 1);
  cache[png] = sprite;
  return sprite;
}

// Sprites still held elsewhere stay alive, but the next LoadAsset of the same path makes a
// separate object.
void Sprite::ClearCache() {
  Cache().clear();
}

Bounds Sprite::bounds() const {
  Vector2 s = size();
  // The pivot sits at the local origin, so the centre is offset from it: pivot (0, 0) and size 2x1
  // give (1, 0.5), and a centred pivot gives (0, 0).
  Vector2 centre = {(0.5f - m_pivot.x) * s.x, (0.5f - m_pivot.y) * s.y};
  return Bounds(Vector3(centre.x, centre.y, 0), Vector3(s.x, s.y, 0));
}

Rect Sprite::uvRect() const {
  // Avoids dividing by zero when there is no texture or it has no area. Otherwise x 16 and width
  // 32 on a 64-wide texture give 0.25 and 0.5.
  if (!m_texture || m_texture->width() == 0 || m_texture->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(m_texture->width()), h = static_cast<float>(m_texture->height());
  return {m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
}

}  // namespace engine
