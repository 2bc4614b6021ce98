#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/Vector4.h"

namespace engine {

class RenderTexture;

// A named bag of float, vector, colour and texture properties, and the shader whose passes read them.
// A pass is a C++ function registered under the shader's name; it writes dst from src on the CPU.
// A renderer whose material's shader has a pass 0 shows pass 0 applied to its sprite's texture;
// "Sprites/Default" (no passes) draws the sprite as it is, tinted by "_Color" when set.
//
// Asset form (assets/<path>.json): {"shader": "Name", "floats": {"_WipeSize": 1},
//   "vectors": {"_WipeEnd": [1, 1, 0, 0]}, "colors": {"_Color": "#RRGGBBAA"},
//   "textures": {"_MaskTex": "art/dirt"}} with textures by resource path of a PNG.
class Material {
 public:
  using Pass = std::function<void(const Material& material, const Texture* src, RenderTexture& dst)>;
  static constexpr const char* DEFAULT_SHADER = "Sprites/Default";
  static constexpr const char* MAIN_TEXTURE = "_MainTex";
  static constexpr const char* COLOR = "_Color";

  // Registers pass number index of a shader; returns true so it can initialise a static.
  static bool RegisterPass(const std::string& shader, int index, Pass pass);
  // The registered pass, or nullptr.
  static const Pass* FindPass(const std::string& shader, int index);
  // True for the default shader and every shader with a registered pass.
  static bool IsKnownShader(const std::string& shader);

  // A material of a shader (the default sprite shader when none is given).
  explicit Material(std::string shader = DEFAULT_SHADER);
  // A copy with its own properties (a material instance); named "<name> (Instance)".
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  // Loads a material asset (cached by path, shared by its users); nullptr with a message naming the file
  // when it is missing or not an object. Bad members are logged naming the file and field, and skipped.
  static std::shared_ptr<Material> LoadAsset(const std::string& resourcePath, std::string& error);
  // The resource path it was loaded from ("" for materials made in code).
  const std::string& assetPath() const { return m_assetPath; }
  // Forgets cached material assets (tests that rewrite asset files).
  static void ClearCache();

  // Label for logs.
  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  // The shader whose passes draw with this material.
  const std::string& shader() const { return m_shader; }
  void SetShader(std::string shader);
  // Number of consecutive passes registered for the shader from pass 0.
  int passCount() const;

  // Property setters and getters by name; a getter returns its fallback for an unset property.
  void SetFloat(const std::string& property, float value);
  // The float, or fallback when unset.
  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  bool HasFloat(const std::string& property) const { return m_floats.count(property) > 0; }
  void SetVector(const std::string& property, Vector4 value);
  Vector4 GetVector(const std::string& property, Vector4 fallback = {}) const;
  bool HasVector(const std::string& property) const { return m_vectors.count(property) > 0; }
  void SetColor(const std::string& property, Color value);
  Color GetColor(const std::string& property, Color fallback = Color::white()) const;
  bool HasColor(const std::string& property) const { return m_colors.count(property) > 0; }
  void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
  // The texture, or nullptr when unset.
  std::shared_ptr<Texture> GetTexture(const std::string& property) const;
  bool HasTexture(const std::string& property) const { return m_textures.count(property) > 0; }
  // "_MainTex".
  std::shared_ptr<Texture> mainTexture() const { return GetTexture(MAIN_TEXTURE); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MAIN_TEXTURE, std::move(texture)); }

  // Grows on every property or shader change; with the versions of its textures it tells a renderer
  // when its cached pass output is stale.
  uint64_t version() const { return m_version; }
  // Changes when a texture property is rebound or any bound texture is redrawn.
  uint64_t textureStamp() const;

 private:
  std::string m_name = "Material";
  std::string m_shader;
  std::string m_assetPath;
  std::map<std::string, float> m_floats;
  std::map<std::string, Vector4> m_vectors;
  std::map<std::string, Color> m_colors;
  std::map<std::string, std::shared_ptr<Texture>> m_textures;
  uint64_t m_version = 1;
};

}  // namespace engine
