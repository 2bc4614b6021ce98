// Sound, vibration and praise of drag objects. The audio components live in another module and may not be
// built yet; until they are, these calls do nothing.
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/drag/DragObject.h"
#include "game/drag/DragObjectBase.h"
#include "game/drag/ISuccessEffect.h"

#if __has_include("game/audio/ObjectSFX.h")
#include "game/audio/ObjectSFX.h"
#define NEATLY_HAS_OBJECT_SFX 1
#endif
#if __has_include("game/audio/VibratorManager.h")
#include "game/audio/VibratorManager.h"
#define NEATLY_HAS_VIBRATOR 1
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
  if (GameManager* manager = GameManager::Instance.Get())
    if (auto* effect = dynamic_cast<ISuccessEffect*>(manager->m_coolEffect.Get()))
      effect->PlaySuccessEffect(transform().position());
}

}  // namespace neatly
