#include "game/ui/HintPanel.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/levels/LevelManager.h"
#include "game/persistence/StorageGameData.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(HintPanel)

void HintPanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v("hintSprites", hintSprites);
  v("m_hintImg", m_hintImg);
  v("m_closeButton", m_closeButton);
}

void HintPanel::OnCreate() {
  BasePanel::OnCreate();
  if (!m_closeButton) return;
  engine::Ref<HintPanel> self(this);
  m_closeButton->onClick.AddListener([self] {
    if (self) self->CloseButton();
  });
}

void HintPanel::InitInfoPanel() {
  StorageGameData* storage = UIServices::Storage();
  int32_t index = storage ? storage->curLevelIndex : 0;
  // The stored index only follows levels played in order; a level picked from the list shows its own.
  LevelManager* levels = LevelManager::Instance.Get();
  if (levels && levels->Active()) index = levels->levelIndex - 1;
  if (m_hintImg) {
    if (index >= 0 && index < static_cast<int32_t>(hintSprites.size())) {
      m_hintImg->SetSprite(hintSprites[index]);
    } else {
      // No picture for this level: the panel opens empty rather than showing another level's answer.
      engine::Log::Error("HintPanel: no hint picture for progress index " + std::to_string(index));
      m_hintImg->SetSprite(nullptr);
    }
  }
  Open(nullptr);
}

void HintPanel::CloseButton() {
  Close(nullptr);
}

}  // namespace neatly
