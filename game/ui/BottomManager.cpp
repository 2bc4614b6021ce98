/*
 * Swaps the menu between its bottom bar and the skins screen by setting their canvas groups to
 * opposite states. Start wires the skins button to OnSkinButtonClick, which makes the swap, drops
 * the hint and has SkinsCanvas set itself up.
 */
#include "game/ui/BottomManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/SkinsCanvas.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(BottomManager)

void BottomManager::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("skinCanvasGroup", skinCanvasGroup);
  v("m_hintAnimaObject", m_hintAnimaObject);
  v("m_skinButton", m_skinButton);
}

void BottomManager::Awake() {
  // Claimed in Awake, and a bar created while another holds the place does not take it over.
  if (!Instance) Instance = this;
}

void BottomManager::Start() {
  if (m_hintAnimaObject) m_hintAnimaObject->SetActive(true);
  if (!m_skinButton) return;
  engine::Ref<BottomManager> self(this);
  m_skinButton->onClick.AddListener([self] {
    if (self) self->OnSkinButtonClick();
  });
}

void BottomManager::ChangeCanvasState(bool shown) {
  // The bar's own group is optional; without it the skins screen is still switched.
  if (auto* own = gameObject().GetComponent<engine::CanvasGroup>()) {
    own->SetAlpha(shown ? 1.0f : 0.0f);
    own->SetBlocksRaycasts(shown);
  }
  if (!skinCanvasGroup) return;
  skinCanvasGroup->SetAlpha(shown ? 0.0f : 1.0f);
  skinCanvasGroup->SetInteractable(!shown);
  skinCanvasGroup->SetBlocksRaycasts(!shown);
}

void BottomManager::OnSkinButtonClick() {
  UIServices::PlaySound("UI_Button");
  ChangeCanvasState(false);
  // The hint has done its work after the first press; only Start turns it on again.
  if (m_hintAnimaObject) m_hintAnimaObject->SetActive(false);
  if (SkinsCanvas::Instance) SkinsCanvas::Instance->InitSkinCanvas();
}

}  // namespace neatly
