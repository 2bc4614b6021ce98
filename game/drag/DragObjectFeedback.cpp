// Sound, vibration and praise of drag objects. The audio and effect components live in other modules and
// may not be built yet; until they are, these calls do nothing.
#include "engine/core/GameObject.h"
#include "game/drag/DragObject.h"
#include "game/drag/DragObjectBase.h"

#if __has_include("game/audio/ObjectSFX.h")
#include "game/audio/ObjectSFX.h"
#define NEATLY_HAS_OBJECT_SFX 1
#endif
#if __has_include("game/audio/VibratorManager.h")
#include "game/audio/VibratorManager.h"
#define NEATLY_HAS_VIBRATOR 1
#endif
#if __has_include("game/ui/CoolEffect.h")
#include "game/core/GameManager.h"
#include "game/ui/CoolEffect.h"
#define NEATLY_HAS_COOL_EFFECT 1
#endif

namespace neatly {

void DragObjectBase::PlayPickupSound() {
#ifdef NEATLY_HAS_OBJECT_SFX
  if (auto* sfx = dynamic_cast<ObjectSFX*>(objectSFX.Get())) sfx->PickedUp();
#endif
}

void DragObjectBase::PlayDropSound() {
#ifdef NEATLY_HAS_OBJECT_SFX
  if (auto* sfx = dynamic_cast<ObjectSFX*>(objectSFX.Get())) sfx->Dropped();
#endif
}

void DragObjectBase::PlayRefusedSound() {
#ifdef NEATLY_HAS_OBJECT_SFX
  if (auto* sfx = dynamic_cast<ObjectSFX*>(objectSFX.Get())) sfx->Refused();
#endif
}

void DragObject::PlayPlacedFeedback() {
#ifdef NEATLY_HAS_VIBRATOR
  if (VibratorManager::Instance) VibratorManager::Instance->PlayVibrator();
#endif
#ifdef NEATLY_HAS_COOL_EFFECT
  if (GameManager* manager = GameManager::Instance.Get())
    if (auto* effect = dynamic_cast<CoolEffect*>(manager->m_coolEffect.Get()))
      effect->PlaySuccessEffect(transform().position());
#endif
}

}  // namespace neatly
