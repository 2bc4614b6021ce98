#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Vector4.h"

namespace engine {
class AudioSource;
class Camera;
class Canvas;
class GameObject;
class Material;
class RenderTexture;
class SpriteRenderer;
class Texture;
struct Color32;
}  // namespace engine

namespace neatly {

class CleanableSurface;

// Does the wiping for every cleanable surface: keeps each surface's dirt mask, erases the wiper's stroke
// from it after the main camera has drawn, shows the sprite through the mask and measures how much dirt is
// left on a 64 x 64 copy, raising the cleaned event once a surface reaches its threshold.
class CleanableSurfaceManager : public engine::Behaviour {
 public:
  // Size of the image dirt is counted on.
  static constexpr int DOWNSAMPLE_TEXTURE_WIDTH = 64;
  static constexpr int DOWNSAMPLE_TEXTURE_HEIGHT = 64;
  // Shader property names the three cleaning shaders read.
  static constexpr const char* MASK_TEX_PROPERTY_NAME = "_MaskTex";
  static constexpr const char* WIPE_TEX_PROPERTY_NAME = "_MainTex";
  static constexpr const char* WIPE_DOWNSAMPLE_TEX_PROPERTY_NAME = "_MainTex";
  static constexpr const char* WIPE_SIZE_PROPERTY_NAME = "_WipeSize";
  static constexpr const char* WIPE_STRENGTH_PROPERTY_NAME = "_WipeStrength";
  static constexpr const char* WIPE_START_PROPERTY_NAME = "_WipeStart";
  static constexpr const char* WIPE_END_PROPERTY_NAME = "_WipeEnd";
  static constexpr const char* WIPE_TEX_RECT_PROPERTY_NAME = "_TexRect";

  // The dirt state of one registered surface; owns its material copies and its two mask buffers.
  class SurfaceDetails {
   public:
    // Copies the materials and the sprite's texture and draws the first mask from it.
    SurfaceDetails(CleanableSurface& surface, const engine::Material& wipeMaterial,
                   const engine::Material& downSampleMaterial);
    ~SurfaceDetails();

    // Reference count of dirty cells (0 until first measured).
    int m_totalCount = 0;
    // The sprite's pixels at registration, from which dirt is redrawn.
    std::shared_ptr<engine::Texture> m_initialTexture;
    // Cleaned fraction 0..1; -1 before the first measurement and after a reset.
    float CleanNormal = -1.0f;
    // The surface's cleaning rules, copied when it registered.
    float WipeStrength = 1.0f;
    float CleanThreshold = 0.8f;
    bool ClearOnThresholdMet = true;
    // The surface lies on a canvas, whose world space is screen pixels.
    bool IsUISurface = false;
    // Own copies of the manager's stroke and shrink materials.
    std::unique_ptr<engine::Material> WipeMaterial;
    std::unique_ptr<engine::Material> WipeDownSampleMaterial;
    // The current mask; strokes draw from it into B and the two swap.
    std::shared_ptr<engine::RenderTexture> RenderTextureA;
    std::shared_ptr<engine::RenderTexture> RenderTextureB;
    // The surface's dirty sprite and the object that wipes it.
    engine::Ref<engine::SpriteRenderer> CleanableSpriteRenderer;
    engine::Ref<engine::GameObject> WipeObject;
    // Where this surface's last stroke ended, so a wiper shared by surfaces draws lines on each.
    engine::Vector2 m_lastWipeEnd;
    // The cleaned event has gone out for this clean; a reset of the dirt arms it again.
    bool m_cleanedReported = false;

    // CleanNormal has reached CleanThreshold.
    bool IsCleaned() const { return CleanNormal >= CleanThreshold; }
    // Erases the segment from the mask (screen pixels) and returns the new current mask.
    engine::RenderTexture& BlitWipeRenderTexture(float wipeSize, float wipeStrength,
                                                 engine::Vector4 wipeStart, engine::Vector4 wipeEnd);
    // Shrinks updatedRT into downSampledRT and reads it back through downSampledTexture.
    std::vector<engine::Color32> ReadDownsampledTexture(const engine::RenderTexture& updatedRT,
                                                        engine::RenderTexture& downSampledRT,
                                                        engine::Texture& downSampledTexture);
    // Cells whose red is not 0.
    static int GetDirtyPixelsCount(const std::vector<engine::Color32>& pixels);
    // The reference count, measured on updatedRT the first time.
    int GetInitialDirtyPixelsCount(const engine::RenderTexture& updatedRT,
                                   engine::RenderTexture& downSampledRT, engine::Texture& downSampledTexture);
    // Removes all dirt from both buffers.
    void ClearRenderTextures();
    // B becomes the current mask and the sprite shows it.
    void SwitchTargetTexture();
    // Sets the cleaned fraction.
    void SetCleanNormal(float normal) { CleanNormal = normal; }
    // Redraws the dirt from the initial texture; the reference count is kept.
    void ResetDirt();
    // Releases the textures and material copies.
    void Destroy();

   private:
    // Draws the initial texture's dirt into A and shows it.
    void BlitInitialRenderTexture();
    // The sprite's world box in screen pixels (min x, min y, max x, max y).
    engine::Vector4 SurfaceRect() const;
  };

  // Stroke width in screen pixels (times the canvas scale for UI surfaces).
  float WipeSize = 100.0f;
  // The current stroke segment in screen pixels.
  engine::Vector2 WipeStart{100.0f, 100.0f};
  engine::Vector2 WipeEnd{500.0f, 500.0f};
  // Registered surfaces in registration order.
  std::vector<engine::Ref<CleanableSurface>> CleanableSurfaces;
  // Templates of the per-surface materials and the sprites' material; the built-in shaders when unset.
  std::shared_ptr<engine::Material> WipeMaterial;
  std::shared_ptr<engine::Material> SpriteMaskedMaterial;
  std::shared_ptr<engine::Material> WipeDownSampleMaterial;
  // This frame's stroke is the first of a new wipe.
  bool m_startedCleaning = false;
  // The canvas whose scale factor applies to UI surfaces.
  engine::Ref<engine::Canvas> m_canvas;
  // Looping rub sound, playing while a surface that is still dirty is being wiped.
  engine::Ref<engine::AudioSource> WipeSound;
  // The wiper found rubbing a surface this frame.
  engine::Ref<engine::GameObject> m_activeWiper;
  // The shared 64 x 64 counting target and the CPU copy it is read back into.
  std::shared_ptr<engine::RenderTexture> m_downSampledRT;
  std::shared_ptr<engine::Texture> m_downSampledTexture;

  const char* TypeName() const override { return "CleanableSurfaceManager"; }
  // WipeSize, the three materials, m_canvas.
  void Reflect(engine::FieldVisitor& v) override;

  // Registers a surface (again, with fresh dirt, when reset) and returns its details.
  SurfaceDetails* CreateCleanable(CleanableSurface& cleanable, bool reset);
  // Redraws a registered surface's dirt and forgets its cleaned fraction.
  void ResetSurfaceDirt(CleanableSurface& cleanable);
  // True when a registered surface is wiped by go.
  bool IsCleaningObject(const engine::GameObject* go) const;
  // The details of a registered surface, or nullptr.
  SurfaceDetails* Details(const CleanableSurface& cleanable) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Creates the counting targets and hooks the end of camera rendering, once.
  void Init();
  // Gives the sprite its masked material and builds the details.
  SurfaceDetails* CreateSurface(CleanableSurface& cleanable);
  // Strokes every surface of the active wiper after the main camera has drawn.
  void OnCameraRendered(engine::Camera& camera);
  // Draws the stroke into one surface and measures it.
  void UpdateSurfaceTexture(CleanableSurface& surface, SurfaceDetails& details, float scale);
  // Forgets surfaces whose objects were destroyed.
  void DropDestroyedSurfaces();
  // The canvas scale factor for UI surfaces, else 1.
  float SurfaceScale(const CleanableSurface& surface) const;
  // Starts or stops the rub sound.
  void SetWipeSoundPlaying(bool playing);

  std::map<const CleanableSurface*, std::unique_ptr<SurfaceDetails>> m_surfacesDetails;
  int m_postRenderHook = 0;
};

}  // namespace neatly
