/*
 * Moves a praise effect to a world position, picks its word at random and keeps a canvas label in
 * step with the animated word sprite. PlaySuccessEffect starts the clip and particles and switches
 * the label on; LateUpdate then copies the sprite's place, size and fade to it until the fade
 * reaches zero. The label's active flag is what tells LateUpdate there is work to do.
 */
#include "game/ui/CoolEffect.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fx/Animation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(CoolEffect)

void CoolEffect::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("anima", anima);
  v("pfxFirework", pfxFirework);
  v("pfxWordTail", pfxWordTail);
  v("wordRenderer", wordRenderer);
  v("coolWorldSprites", coolWorldSprites);
  v("praiseWords", praiseWords);
  v("wordText", wordText);
}

void CoolEffect::PlaySuccessEffect(engine::Vector3 position) {
  UIServices::PlaySound("Object_TakeDownSuccess");
  transform().SetPosition(position);
  gameObject().SetActive(true);
  if (wordRenderer && !coolWorldSprites.empty())
    wordRenderer->SetSprite(
        coolWorldSprites[engine::Random::Range(0, static_cast<int32_t>(coolWorldSprites.size()))]);
  // The word is drawn independently of the sprite above. An empty list leaves the label as it was,
  // hidden or not.
  if (wordText && !praiseWords.empty()) {
    wordText->SetText(praiseWords[engine::Random::Range(0, static_cast<int32_t>(praiseWords.size()))]);
    wordText->gameObject().SetActive(true);
  }
  // The clips fade the word out at their end (authored), so the praise hides itself once it has played.
  if (anima) anima->Play(engine::Random::value() > 0.5f ? CLIP_1 : CLIP_2);
  if (pfxFirework) pfxFirework->Play();
  if (pfxWordTail) pfxWordTail->Play();
}

void CoolEffect::LateUpdate() {
  if (!wordText || !wordText->gameObject().activeSelf() || !wordRenderer) return;
  engine::Camera* camera = engine::Camera::main();
  auto* rect = engine::RectTransform::Of(wordText->gameObject());
  if (!camera || !rect) return;
  // The sprite lives in the world and the label on a canvas, so the position is converted to
  // screen pixels and its depth dropped.
  engine::Vector3 screen = camera->WorldToScreenPoint(wordRenderer->transform().position());
  rect->SetPosition({screen.x, screen.y, 0.0f});
  float scale = wordRenderer->transform().lossyScale().y;
  rect->SetLocalScale({scale, scale, 1.0f});
  wordText->SetAlpha(wordRenderer->color().a);
  // Once the label is off, LateUpdate returns at its first check until the next praise turns it
  // on.
  if (wordRenderer->color().a <= 0.0f) wordText->gameObject().SetActive(false);
}

// Without this, a label outside this object's hierarchy would stay visible, as LateUpdate could no
// longer fade it.
void CoolEffect::OnDisable() {
  if (wordText) wordText->gameObject().SetActive(false);
}

}  // namespace neatly
