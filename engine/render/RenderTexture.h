#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture drawn into on the CPU: cleared, copied into, blitted through a material pass, read back.
// It is a Texture, so a Sprite built on it shows it on screen (the back end re-uploads it when its
// version moves).
class RenderTexture : public Texture {
 public:
  // A new render texture of that size, cleared to transparent black; nullptr when it cannot be allocated.
  static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = "RenderTexture");

  // Fills every pixel with one colour.
  void Clear(Color color = Color::clear());
  // Copies a texture of the same size pixel for pixel; false with the reason logged when sizes differ.
  bool CopyFrom(const Texture& source) { return CopyPixelsFrom(source); }
  // Copies source scaled to this size with point filtering.
  void Blit(const Texture& source);
  // Runs pass number pass of the material's shader with source (may be null) into this texture;
  // false with the reason logged when the shader has no such pass.
  bool Blit(const Texture* source, const Material& material, int pass = 0);
  // Synchronous read-back: every pixel, row 0 at the top.
  std::vector<Color32> ReadPixels() const;
  // Synchronous read-back into a CPU texture of the same size; false with the reason logged otherwise.
  bool ReadPixels(Texture& destination) const { return destination.CopyPixelsFrom(*this); }

 private:
  RenderTexture(SDL_Surface* surface, std::string name);
};

}  // namespace engine
