#include "game/cleaning/CleanableSurface.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/drag/DragObjectBase.h"
#include "game/drag/DragObjectUI.h"
#include "game/levels/LevelFileErrors.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(CleanableSurface)

void CleanableSurface::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("IsUISurface", IsUISurface);
  v("WipeOffset", WipeOffset);
  v("WipeStrength", WipeStrength);
  v("CleanThreshold", CleanThreshold);
  v("ClearOnThresholdMet", ClearOnThresholdMet);
  v("SpriteRenderer", SpriteRenderer);
  v("WipeObject", WipeObject);
}

CleanableSurfaceManager* CleanableSurface::Manager() {
  GameManager* game = GameManager::Instance.Get();
  CleanableSurfaceManager* manager = game ? game->CleanableSurfaceManager.Get() : nullptr;
  if (!manager && !m_reportedNoManager) {
    m_reportedNoManager = true;
    engine::Log::Error("CleanableSurface '" + gameObject().GetName() +
                       "': the game manager holds no CleanableSurfaceManager; the surface cannot be cleaned");
  }
  // A torn-down manager takes no surfaces: registering would set it up again behind its back. Surfaces
  // join it in Update once it is enabled again.
  return manager && manager->isActiveAndEnabled() ? manager : nullptr;
}

void CleanableSurface::OnEnable() {
  // Without a sprite there is no dirt to draw; the manager would only make an empty mask.
  if (!SpriteRenderer || !SpriteRenderer->sprite()) {
    if (!m_reportedNoSprite)
      LogLevelFieldError(*this, "SpriteRenderer",
                         SpriteRenderer ? "the renderer has no sprite, so there is no dirt to wipe"
                                        : "names no SpriteRenderer, so there is no dirt to wipe");
    m_reportedNoSprite = true;
    return;
  }
  if (CleanableSurfaceManager* manager = Manager()) SurfaceDetails = manager->CreateCleanable(*this, false);
}

void CleanableSurface::OnDisable() {
  SurfaceDetails = nullptr;
}

void CleanableSurface::Start() {
  // OnCreated may already have put a fitted box in place of the authored collider.
  if (!m_surfaceCollider) m_surfaceCollider = gameObject().GetComponent<engine::Collider2D>();
}

void CleanableSurface::Update() {
  // A manager that appeared (or came back) after this surface was enabled takes it on now.
  if (!SurfaceDetails && !m_reportedNoSprite)
    if (CleanableSurfaceManager* manager = Manager()) SurfaceDetails = manager->CreateCleanable(*this, false);
  surfaceCleaned = IsCleaned();
}

bool CleanableSurface::CanBeWiped() const {
  return WipeObject && m_surfaceCollider;
}

bool CleanableSurface::IsBeingWiped() const {
  if (!CanBeWiped()) return false;
  engine::GameObject* wiper = WipeObject.Get();
  if (gameObject().layer() == engine::Layers::NameToLayer("UI")) {
    DragObjectUI* drag = wiper->GetComponent<DragObjectUI>();
    if (!drag || !drag->IsBeingHeld()) return false;
  } else {
    DragObjectBase* drag = wiper->GetComponent<DragObjectBase>();
    if (!drag || !drag->isBeingHeld) return false;
  }
  engine::Vector3 at = wiper->transform().position();
  return Helpers::IsInside(m_surfaceCollider.Get(), {at.x, at.y});
}

void CleanableSurface::OnCreated() {
  engine::Collider2D* old = gameObject().GetComponent<engine::Collider2D>();
  engine::SpriteRenderer* renderer = SpriteRenderer.Get();
  if (!old || !renderer) return;
  const bool trigger = old->isTrigger();
  engine::Destroy(old);
  // The box covers the sprite as drawn, so the wiper wipes wherever dirt can show.
  auto* box = renderer->gameObject().AddComponent<engine::BoxCollider2D>();
  if (const auto& sprite = renderer->sprite()) {
    engine::Bounds b = sprite->bounds();
    box->SetSize({b.extents.x * 2.0f, b.extents.y * 2.0f});
    box->SetOffset({b.center.x, b.center.y});
  }
  box->SetIsTrigger(trigger);
  m_surfaceCollider = box;
}

void CleanableSurface::ResetDirt() {
  if (CleanableSurfaceManager* manager = Manager()) manager->ResetSurfaceDirt(*this);
}

}  // namespace neatly
