/*
 * Applies a tab's on or off state to its icon, label, background, sliding content and page. Start
 * finds the toggle and subscribes, and from then on each change event runs OnValueChanged. Every
 * linked part is optional and skipped when unset.
 */
#include "game/ui/BottomToggleFun.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/ui/SkinsCanvas.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(BottomToggleFun)

void BottomToggleFun::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("content", content);
  v("icon", icon);
  v("nameText", nameText);
  v("canvasGroup", canvasGroup);
  v("back_Sprite", back_Sprite);
  v("hightBack_Sprite", hightBack_Sprite);
  v("doMoveValue", doMoveValue);
}

void BottomToggleFun::Start() {
  toggle = gameObject().GetComponent<engine::Toggle>();
  // Without a toggle on the same object the tab stays as it was laid out.
  if (!toggle) return;
  engine::Ref<BottomToggleFun> self(this);
  toggle->onValueChanged.AddListener([self](bool isOn) {
    if (self) self->OnValueChanged(isOn);
  });
}

void BottomToggleFun::OnValueChanged(bool isOn) {
  if (icon) icon->SetActive(!isOn);
  if (nameText) nameText->SetActive(isOn);
  // An unset off sprite means the background is not swapped at all, even when the on sprite is
  // set.
  if (back_Sprite)
    if (auto* image = gameObject().GetComponent<engine::Image>())
      image->SetSprite(isOn ? hightBack_Sprite : back_Sprite);
  // The skins tab is recognised by its object's name, so renaming that object breaks this link. It
  // runs on both changes, on and off.
  if (gameObject().GetName() == "SkinButton" && SkinsCanvas::Instance)
    SkinsCanvas::Instance->InitSkinCanvas();
  if (isOn) UIServices::PlaySound("UI_Button");
  if (content) {
    if (m_moveTweenId) engine::Tween::Cancel(m_moveTweenId);
    engine::Ref<engine::RectTransform> rect = content;
    // The slide starts from where the content is now, so a tab switched off halfway, say at 20 of
    // 40, goes back from 20 without a jump.
    engine::Vector2 from = content->anchoredPosition();
    float to = isOn ? doMoveValue : 0.0f;
    m_moveTweenId = engine::Tween::ValueFloat(from.y, to, MOVE_SECONDS, [rect](float y) {
                      if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
                    }).SetOwner(this);
  }
  if (canvasGroup) {
    canvasGroup->SetAlpha(isOn ? 1.0f : 0.0f);
    canvasGroup->SetInteractable(isOn);
    canvasGroup->SetBlocksRaycasts(isOn);
  }
}

}  // namespace neatly
