/*
 * Turns the movement of a held wiper into erased dirt, in two stages per frame. Update picks the
 * wiper in use, and the post-render hook then strokes the registered surfaces of that wiper. A
 * stroke is drawn from one mask buffer into the other, the two swap, and the result is shrunk into
 * a counting target shared by all surfaces, whose cells give the cleaned fraction. A surface has
 * to pass through CreateCleanable before it can be stroked, and its details stay with the manager
 * until it is disabled, the surface is reset or the surface is found destroyed.
 */
#include "game/cleaning/CleanableSurfaceManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/audio/AudioPrefs.h"
#include "game/cleaning/CleanableSurface.h"
#include "game/cleaning/CleaningShaders.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(CleanableSurfaceManager)

using engine::Color;
using engine::Color32;
using engine::Material;
using engine::RenderTexture;
using engine::Texture;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// A template material, or one of the built-in shader when none was authored.
std::shared_ptr<Material> OrDefault(std::shared_ptr<Material>& material, const char* shader,
                                    const char* name) {
  // The parameter is a reference to the manager's own field, so a default is built once and later
  // surfaces reuse it.
  if (!material) {
    material = std::make_shared<Material>(shader);
    material->SetName(name);
  }
  return material;
}

}  // namespace

// ---- SurfaceDetails ----

CleanableSurfaceManager::SurfaceDetails::SurfaceDetails(CleanableSurface& surface,
                                                        const Material& wipeMaterial,
                                                        const Material& downSampleMaterial)
    : WipeStrength(surface.WipeStrength),
      CleanThreshold(surface.CleanThreshold),
      ClearOnThresholdMet(surface.ClearOnThresholdMet),
      IsUISurface(surface.IsUISurface),
      WipeMaterial(std::make_unique<Material>(wipeMaterial)),
      WipeDownSampleMaterial(std::make_unique<Material>(downSampleMaterial)),
      CleanableSpriteRenderer(surface.SpriteRenderer),
      WipeObject(surface.WipeObject) {
  engine::SpriteRenderer* renderer = CleanableSpriteRenderer.Get();
  const Texture* source = renderer && renderer->sprite() ? renderer->sprite()->texture().get() : nullptr;
  // Without a sprite texture both buffers stay null, and OnCameraRendered passes over the surface.
  if (source) {
    m_initialTexture = Texture::CopyOf(*source);
    m_initialTexture->SetName("Cleanable initial Texture2D");
    RenderTextureA = RenderTexture::Create(source->width(), source->height(), "Cleanable buffer A");
    RenderTextureB = RenderTexture::Create(source->width(), source->height(), "Cleanable buffer B");
  }
  BlitInitialRenderTexture();
  CleanNormal = -1.0f;
  m_cleanedReported = false;
}

CleanableSurfaceManager::SurfaceDetails::~SurfaceDetails() {
  Destroy();
}

// Worked out again for each blit, so the stroke still lands correctly after the surface or the
// camera has moved. Without a renderer, or without a main camera for a world surface, the
// rectangle is all zeros.
Vector4 CleanableSurfaceManager::SurfaceDetails::SurfaceRect() const {
  engine::SpriteRenderer* renderer = CleanableSpriteRenderer.Get();
  if (!renderer) return {};
  // A canvas lays its children out in screen pixels already.
  if (IsUISurface) {
    Vector3 lo = renderer->bounds().min(), hi = renderer->bounds().max();
    return {lo.x, lo.y, hi.x, hi.y};
  }
  if (!engine::Camera::main()) return {};
  engine::Bounds screen = Helpers::WorldToScreenBounds(renderer->bounds());
  Vector3 lo = screen.min(), hi = screen.max();
  return {lo.x, lo.y, hi.x, hi.y};
}

void CleanableSurfaceManager::SurfaceDetails::BlitInitialRenderTexture() {
  if (!RenderTextureA || !m_initialTexture || !WipeMaterial) return;
  WipeMaterial->SetMainTexture(m_initialTexture);
  WipeMaterial->SetFloat(WIPE_SIZE_PROPERTY_NAME, 1.0f);
  // Strength 0 means the stroke removes nothing, so the pass that wipes can also draw the
  // untouched dirt.
  WipeMaterial->SetFloat(WIPE_STRENGTH_PROPERTY_NAME, 0.0f);
  WipeMaterial->SetVector(WIPE_START_PROPERTY_NAME, {0, 0, 0, 0});
  WipeMaterial->SetVector(WIPE_END_PROPERTY_NAME, {1, 1, 0, 0});
  WipeMaterial->SetVector(WIPE_TEX_RECT_PROPERTY_NAME, SurfaceRect());
  RenderTextureA->Clear();
  RenderTextureA->Blit(m_initialTexture.get(), *WipeMaterial, 0);
  if (engine::SpriteRenderer* renderer = CleanableSpriteRenderer.Get())
    renderer->material().SetTexture(MASK_TEX_PROPERTY_NAME, RenderTextureA);
}

// Needs both buffers and the wipe material, and does not test for them; OnCameraRendered checks
// the buffers first. The old mask is the source and B the target, since one texture cannot be read
// and drawn in the same pass.
RenderTexture& CleanableSurfaceManager::SurfaceDetails::BlitWipeRenderTexture(float wipeSize,
                                                                              float wipeStrength,
                                                                              Vector4 wipeStart,
                                                                              Vector4 wipeEnd) {
  RenderTextureB->Clear(Color::clear());
  WipeMaterial->SetMainTexture(RenderTextureA);
  WipeMaterial->SetFloat(WIPE_SIZE_PROPERTY_NAME, wipeSize);
  WipeMaterial->SetFloat(WIPE_STRENGTH_PROPERTY_NAME, wipeStrength);
  WipeMaterial->SetVector(WIPE_START_PROPERTY_NAME, wipeStart);
  WipeMaterial->SetVector(WIPE_END_PROPERTY_NAME, wipeEnd);
  WipeMaterial->SetVector(WIPE_TEX_RECT_PROPERTY_NAME, SurfaceRect());
  RenderTextureB->Blit(RenderTextureA.get(), *WipeMaterial, 0);
  // After the swap A is the buffer just drawn, which is why A is returned and not B.
  SwitchTargetTexture();
  return *RenderTextureA;
}

void CleanableSurfaceManager::SurfaceDetails::SwitchTargetTexture() {
  std::swap(RenderTextureA, RenderTextureB);
  // The wipe material must not keep the old buffer bound as its source between strokes.
  WipeMaterial->SetMainTexture(nullptr);
  // The sprite has to be pointed at the new A after each swap, or it would go on showing the mask
  // from before the stroke.
  if (engine::SpriteRenderer* renderer = CleanableSpriteRenderer.Get())
    renderer->material().SetTexture(MASK_TEX_PROPERTY_NAME, RenderTextureA);
}

// Works in the caller's shared target and texture, so their contents last until the next surface
// is measured. The returned copy holds one entry per cell, 64 x 64 = 4096 with the manager's
// textures.
std::vector<Color32> CleanableSurfaceManager::SurfaceDetails::ReadDownsampledTexture(
    const RenderTexture& updatedRT, RenderTexture& downSampledRT, Texture& downSampledTexture) {
  downSampledRT.Clear(Color::clear());
  if (&updatedRT == RenderTextureA.get())
    WipeDownSampleMaterial->SetTexture(WIPE_DOWNSAMPLE_TEX_PROPERTY_NAME, RenderTextureA);
  downSampledRT.Blit(&updatedRT, *WipeDownSampleMaterial, 0);
  downSampledRT.ReadPixels(downSampledTexture);
  downSampledTexture.MarkDirty();
  std::vector<Color32> pixels;
  pixels.reserve(static_cast<size_t>(downSampledTexture.width() * downSampledTexture.height()));
  const uint32_t* words = downSampledTexture.pixels();
  for (int i = 0; i < downSampledTexture.width() * downSampledTexture.height(); i++)
    pixels.push_back(Color32::Unpack(words[i]));
  return pixels;
}

// A cell with red 1 counts as much as one with red 255. A weak stroke that only fades the dirt
// therefore leaves the count unchanged until cells reach 0.
int CleanableSurfaceManager::SurfaceDetails::GetDirtyPixelsCount(const std::vector<Color32>& pixels) {
  return static_cast<int>(
      std::count_if(pixels.begin(), pixels.end(), [](const Color32& c) { return c.r != 0; }));
}

int CleanableSurfaceManager::SurfaceDetails::GetInitialDirtyPixelsCount(const RenderTexture& updatedRT,
                                                                        RenderTexture& downSampledRT,
                                                                        Texture& downSampledTexture) {
  // 0 doubles as "not measured yet", so an empty result is not kept and the next call measures
  // again.
  if (m_totalCount == 0)
    m_totalCount = GetDirtyPixelsCount(ReadDownsampledTexture(updatedRT, downSampledRT, downSampledTexture));
  return m_totalCount;
}

void CleanableSurfaceManager::SurfaceDetails::ClearRenderTextures() {
  if (RenderTextureA) RenderTextureA->Clear(Color::clear());
  if (RenderTextureB) RenderTextureB->Clear(Color::clear());
}

void CleanableSurfaceManager::SurfaceDetails::ResetDirt() {
  BlitInitialRenderTexture();
  // -1 lies below even a threshold of 0, so IsCleaned turns false until the next stroke is
  // measured.
  CleanNormal = -1.0f;
  m_cleanedReported = false;
}

// Can run twice without harm, as the destructor may follow an earlier call. Afterwards
// BlitInitialRenderTexture returns early, but BlitWipeRenderTexture must not be called.
void CleanableSurfaceManager::SurfaceDetails::Destroy() {
  WipeMaterial.reset();
  WipeDownSampleMaterial.reset();
  RenderTextureA.reset();
  RenderTextureB.reset();
}

// ---- CleanableSurfaceManager ----

void CleanableSurfaceManager::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("WipeSize", WipeSize);
  v("WipeMaterial", WipeMaterial);
  v("SpriteMaskedMaterial", SpriteMaskedMaterial);
  v("WipeDownSampleMaterial", WipeDownSampleMaterial);
  v("m_canvas", m_canvas);
  v("WipeSound", WipeSound);
}

void CleanableSurfaceManager::OnEnable() {
  // Surfaces find the manager through the game manager; one authored in the scene takes the slot.
  if (GameManager* game = GameManager::Instance.Get())
    if (!game->CleanableSurfaceManager) game->CleanableSurfaceManager = this;
  Init();
}

void CleanableSurfaceManager::Init() {
  // The counting target doubles as the mark that setup is done. OnDisable releases it, so the next
  // enable sets everything up again.
  if (m_downSampledRT) return;
  CleaningShaders::Register();
  m_downSampledRT =
      RenderTexture::Create(DOWNSAMPLE_TEXTURE_WIDTH, DOWNSAMPLE_TEXTURE_HEIGHT, "DownSample RT");
  m_downSampledTexture = Texture::Create(DOWNSAMPLE_TEXTURE_WIDTH, DOWNSAMPLE_TEXTURE_HEIGHT);
  if (m_downSampledTexture) m_downSampledTexture->SetName("DownSample Texture2D");
  // Init can come this far again if the target could not be created; removing the earlier hook
  // keeps it to one callback per manager.
  if (m_postRenderHook) engine::Camera::RemoveGlobalPostRenderHook(m_postRenderHook);
  m_postRenderHook =
      engine::Camera::AddGlobalPostRenderHook([this](engine::Camera& camera) { OnCameraRendered(camera); });
}

// The surfaces' raw pointers are nulled before the details they point to are freed. Surfaces that
// register again later get new details, with full dirt and no progress. The hook captures this
// manager, so it has to go too.
void CleanableSurfaceManager::OnDisable() {
  m_downSampledRT.reset();
  m_downSampledTexture.reset();
  for (auto& surface : CleanableSurfaces)
    if (CleanableSurface* s = surface.Get()) s->SurfaceDetails = nullptr;
  m_surfacesDetails.clear();
  CleanableSurfaces.clear();
  m_activeWiper = nullptr;
  SetWipeSoundPlaying(false);
  if (m_postRenderHook) engine::Camera::RemoveGlobalPostRenderHook(m_postRenderHook);
  m_postRenderHook = 0;
}

CleanableSurfaceManager::SurfaceDetails* CleanableSurfaceManager::Details(
    const CleanableSurface& cleanable) const {
  auto it = m_surfacesDetails.find(&cleanable);
  return it == m_surfacesDetails.end() ? nullptr : it->second.get();
}

CleanableSurfaceManager::SurfaceDetails* CleanableSurfaceManager::CreateCleanable(CleanableSurface& cleanable,
                                                                                  bool reset) {
  // Details are found by the surface's address. A new surface placed where a destroyed one used to
  // be would otherwise be handed the old one's state, so dead entries go first.
  DropDestroyedSurfaces();
  // A surface that was disabled and enabled again gets its existing details back, with its mask
  // and progress as they were.
  if (SurfaceDetails* details = Details(cleanable); details && !reset) return details;
  // Has to precede CreateSurface, whose default materials use the shaders registered here.
  Init();
  // CreateSurface appends to the list, so the old entry is removed to keep the surface from being
  // listed twice. Pointers to the old details are invalid from here on.
  if (Details(cleanable)) {
    m_surfacesDetails.erase(&cleanable);
    std::erase_if(CleanableSurfaces,
                  [&](const engine::Ref<CleanableSurface>& s) { return s.Get() == &cleanable; });
  }
  return CreateSurface(cleanable);
}

CleanableSurfaceManager::SurfaceDetails* CleanableSurfaceManager::CreateSurface(CleanableSurface& cleanable) {
  if (engine::SpriteRenderer* renderer = cleanable.SpriteRenderer.Get()) {
    // Set before the details are built, because their constructor puts the first mask on whatever
    // material the renderer has at that time.
    renderer->SetSharedMaterial(
        OrDefault(SpriteMaskedMaterial, CleaningShaders::SPRITE_MASKED, "Sprite Masked"));
    if (renderer->sprite()) renderer->material().SetMainTexture(renderer->sprite()->texture());
  } else {
    engine::Log::Error("CleanableSurfaceManager: surface '" + cleanable.gameObject().GetName() +
                       "' has no SpriteRenderer; it has no dirt to clean");
  }
  auto details = std::make_unique<SurfaceDetails>(
      cleanable, *OrDefault(WipeMaterial, CleaningShaders::WIPE, "Wipe"),
      *OrDefault(WipeDownSampleMaterial, CleaningShaders::WIPE_DOWNSAMPLE, "Wipe DownSample"));
  // Taken before the move; the map owns the object, whose address stays the same when other
  // surfaces are added or removed.
  SurfaceDetails* raw = details.get();
  CleanableSurfaces.emplace_back(&cleanable);
  m_surfacesDetails[&cleanable] = std::move(details);
  // Runs once the surface is registered, but the surface receives the new pointer only when the
  // caller stores the return value.
  cleanable.OnCreated();
  return raw;
}

void CleanableSurfaceManager::ResetSurfaceDirt(CleanableSurface& cleanable) {
  if (SurfaceDetails* details = Details(cleanable)) details->ResetDirt();
}

bool CleanableSurfaceManager::IsCleaningObject(const engine::GameObject* go) const {
  // Without this test null would match a surface that has no wiping object.
  if (!go) return false;
  for (const auto& [surface, details] : m_surfacesDetails)
    if (details->WipeObject.Get() == go) return true;
  return false;
}

void CleanableSurfaceManager::DropDestroyedSurfaces() {
  std::vector<const CleanableSurface*> alive;
  for (const auto& s : CleanableSurfaces)
    if (s) alive.push_back(s.Get());
  std::erase_if(CleanableSurfaces, [](const engine::Ref<CleanableSurface>& s) { return !s; });
  // The keys are raw pointers that may belong to destroyed surfaces, so they are compared as
  // addresses and not dereferenced.
  std::erase_if(m_surfacesDetails, [&](const auto& entry) {
    return std::find(alive.begin(), alive.end(), entry.first) == alive.end();
  });
}

void CleanableSurfaceManager::Update() {
  DropDestroyedSurfaces();
  engine::GameObject* previous = m_activeWiper.Get();
  // Cleared each frame, so a frame without rubbing leaves no wiper and the hook draws nothing.
  // When wiping resumes, the previous wiper is null and the stroke counts as new. If different
  // wipers rub at once, the last surface in the list decides.
  m_activeWiper = nullptr;
  bool rubbingDirt = false;
  for (const auto& s : CleanableSurfaces) {
    CleanableSurface* surface = s.Get();
    if (!surface || !surface->IsBeingWiped()) continue;
    m_activeWiper = surface->WipeObject;
    m_startedCleaning = surface->WipeObject.Get() != previous;
    if (!surface->IsCleaned()) rubbingDirt = true;
  }
  SetWipeSoundPlaying(rubbingDirt);
}

// Does nothing when the sound is already in the wanted state, so Update can call it each frame
// without restarting the loop. A stored setting of 0 lets the sound start; other values keep it
// from starting.
void CleanableSurfaceManager::SetWipeSoundPlaying(bool playing) {
  engine::AudioSource* sound = WipeSound.Get();
  if (!sound || sound->isPlaying() == playing) return;
  if (!playing) {
    sound->Stop();
    return;
  }
  // The sound switch of the settings silences the rub as it does every effect.
  if (engine::PlayerPrefs::GetInt(AudioPrefs::SOUND_ENABLED) != 0) return;
  sound->SetLoop(true);
  sound->Play();
}

float CleanableSurfaceManager::SurfaceScale(const CleanableSurface& surface) const {
  if (!surface.IsUISurface) return 1.0f;
  engine::Canvas* canvas = m_canvas.Get();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

void CleanableSurfaceManager::OnCameraRendered(engine::Camera& camera) {
  engine::GameObject* wiper = m_activeWiper.Get();
  engine::Camera* main = engine::Camera::main();
  // The hook is called for other cameras as well; accepting just the main one keeps a frame from
  // drawing its stroke several times.
  if (!wiper || &camera != main || !m_downSampledRT || !m_downSampledTexture) return;
  const bool started = m_startedCleaning;
  // Raised after the loop: a listener may disable or destroy surfaces.
  std::vector<engine::Ref<CleanableSurface>> cleaned;
  for (const auto& s : std::vector<engine::Ref<CleanableSurface>>(CleanableSurfaces)) {
    CleanableSurface* surface = s.Get();
    if (!surface || !surface->CanBeWiped() || surface->WipeObject.Get() != wiper) continue;
    SurfaceDetails* details = Details(*surface);
    if (!details || !details->RenderTextureA || !details->RenderTextureB) continue;
    const float scale = SurfaceScale(*surface);
    // The wiping point, seen on screen: the wiper's own point at the offset, wherever the finger is
    // (a UI wiper's world point is already in screen pixels).
    const engine::Transform& t = wiper->transform();
    // The offset is scaled before the wiper's transform is applied: an offset of 10 on a canvas
    // with scale factor 2 becomes 20 local units.
    Vector3 point = t.TransformPoint({surface->WipeOffset.x * scale, surface->WipeOffset.y * scale, 0.0f});
    Vector3 screen = surface->IsUISurface ? point : main->WorldToScreenPoint(point);
    Vector2 x{screen.x, screen.y};
    // A new wipe starts at the point itself, while a continuing one starts where this surface's
    // last stroke ended. With the point at x = 100 and then at 140, the second frame erases 100 to
    // 140, leaving no gap during fast movement.
    WipeStart = started ? x : details->m_lastWipeEnd;
    WipeEnd = x;
    // A wiper held still would give a segment without length or direction, so its start is moved
    // by a thousandth of a pixel.
    if ((WipeEnd - WipeStart).sqrMagnitude() < 1e-10f) WipeStart = WipeStart + Vector2{-0.001f, -0.001f};
    details->m_lastWipeEnd = WipeEnd;
    UpdateSurfaceTexture(*surface, *details, scale);
    // Listeners hear of each clean once; the surface keeps answering IsCleaned for anyone who asks.
    if (details->IsCleaned() && !details->m_cleanedReported) {
      details->m_cleanedReported = true;
      cleaned.emplace_back(surface);
    }
  }
  // Cleared after the loop, not inside it, so that all surfaces of the wiper begin a new stroke in
  // the same frame.
  m_startedCleaning = false;
  // Each reference is tested again, because a listener of an earlier event may have destroyed a
  // later surface.
  for (const auto& s : cleaned)
    if (s) GameEventManager::AddGameEvent<GameEvent_SurfaceCleaned>(GameEvent_SurfaceCleaned::EventData(s));
}

// Uses the segment that OnCameraRendered has just put into WipeStart and WipeEnd, so those must be
// set for this surface first.
void CleanableSurfaceManager::UpdateSurfaceTexture(CleanableSurface& surface, SurfaceDetails& details,
                                                   float scale) {
  RenderTexture& updated = details.BlitWipeRenderTexture(
      WipeSize * scale, surface.WipeStrength, {WipeStart.x, WipeStart.y, 0, 0}, {WipeEnd.x, WipeEnd.y, 0, 0});
  int dirty = SurfaceDetails::GetDirtyPixelsCount(
      details.ReadDownsampledTexture(updated, *m_downSampledRT, *m_downSampledTexture));
  // At a surface's first measurement both counts come from the same mask, so its fraction starts
  // at 0 and grows with later strokes.
  int reference = details.GetInitialDirtyPixelsCount(updated, *m_downSampledRT, *m_downSampledTexture);
  // A surface that had no dirt at its first stroke has no valid fraction and is measured again next time.
  if (reference == 0) return;
  // With a reference of 1000 cells and 150 still dirty the fraction is 0.85, which meets a
  // threshold of 0.8.
  float cleaned = 1.0f - static_cast<float>(dirty) / static_cast<float>(reference);
  // Clearing wipes the masks but not the number: the fraction stored below is still the measured
  // one, such as 0.85.
  if (cleaned >= details.CleanThreshold && details.ClearOnThresholdMet) details.ClearRenderTextures();
  details.SetCleanNormal(cleaned);
}

}  // namespace neatly
