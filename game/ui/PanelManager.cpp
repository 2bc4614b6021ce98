#include "game/ui/PanelManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameEvents.h"
#include "game/drag/GameController.h"
#include "game/ui/BoxProgressPanel.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/GuidePanel.h"
#include "game/ui/HintPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/SetingPanel.h"
#include "game/ui/UIServices.h"
#include "game/ui/UnlockLevelPanel.h"
#include "game/ui/UnlockTipPanel.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(PanelManager)

void PanelManager::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("completed_panel", completed_panel);
  v("boxProgress_panel", boxProgress_panel);
  v("setting_panel", setting_panel);
  v("guide_panel", guide_panel);
  v("rateUs_panel", rateUs_panel);
  v("unlockTip_panel", unlockTip_panel);
  v("hint_panel", hint_panel);
  v("unlockLevel_panel", unlockLevel_panel);
  v("mainCanvas", mainCanvas);
  v("bottomCanvas", bottomCanvas);
  v("gameCanvas", gameCanvas);
}

void PanelManager::Awake() {
  if (!Instance) {
    Instance = this;
    GameEventManager::AddEventListener<GameEvent_LevelRewarded>(this, &PanelManager::LevelRewarded);
    m_listening = true;
  }
  // The app loop already paces itself to TARGET_FRAME_RATE frames a second; there is no rate to set.
}

void PanelManager::OnDestroy() {
  // The bus outlives the manager.
  if (m_listening)
    GameEventManager::RemoveEventListener<GameEvent_LevelRewarded>(this, &PanelManager::LevelRewarded);
  m_listening = false;
}

void PanelManager::LevelRewarded(const GameEventData& data) {
  if (completed_panel) completed_panel->InitPanel(data.Seconds, data.Count);
}

void PanelManager::Start() {
  transform().root()->gameObject().SetDontDestroyOnLoad(true);
}

std::vector<BasePanel*> PanelManager::PopUps() const {
  // The guide's tip is left out: it points at the level and lets the player go on.
  std::vector<BasePanel*> panels;
  for (BasePanel* panel :
       {static_cast<BasePanel*>(completed_panel.Get()), static_cast<BasePanel*>(boxProgress_panel.Get()),
        static_cast<BasePanel*>(setting_panel.Get()), static_cast<BasePanel*>(rateUs_panel.Get()),
        static_cast<BasePanel*>(unlockTip_panel.Get()), static_cast<BasePanel*>(hint_panel.Get()),
        static_cast<BasePanel*>(unlockLevel_panel.Get())})
    if (panel) panels.push_back(panel);
  return panels;
}

bool PanelManager::AnyPanelShown() const {
  for (BasePanel* panel : PopUps())
    if (panel->canvasGroup && panel->canvasGroup->alpha() > 0.0f) return true;
  return false;
}

bool PanelManager::LoadingShown() {
  LoadingPanel* loading = LoadingPanel::Instance.Get();
  return loading && loading->isActiveAndEnabled() && loading->canvasGroup &&
         loading->canvasGroup->alpha() > 0.0f;
}

BasePanel* PanelManager::TopPanel() const {
  // The panels share one canvas, so the later sibling draws over the earlier ones.
  BasePanel* top = nullptr;
  for (BasePanel* panel : PopUps()) {
    if (!panel->canvasGroup || panel->canvasGroup->alpha() <= 0.0f || !panel->isActiveAndEnabled()) continue;
    if (!top || panel->transform().GetSiblingIndex() > top->transform().GetSiblingIndex()) top = panel;
  }
  return top;
}

void PanelManager::OnBackKey() {
  if (LoadingShown()) return;
  if (BasePanel* top = TopPanel()) {
    // A card still fading in, or already on its way out, is left to finish.
    if (top->canvasGroup->blocksRaycasts()) top->OnBackKey();
    return;
  }
  if (MainMenuManager::Instance) MainMenuManager::Instance->OnBackKey();
}

void PanelManager::Update() {
  // A pop-up over the level takes the pointer: a drag on the settings card must not move the cup below it.
  // So does the loading screen: the level loads behind it.
  if (GameController::Instance) GameController::Instance->isGaming = DragAllowed();
  if (engine::Input::GetKeyDown(engine::Key::Escape)) OnBackKey();
  if (!engine::App::Options().dev) return;
  if (engine::Input::GetKeyDown(engine::Key::P) && completed_panel)
    completed_panel->InitPanel(DEV_LEVEL_TIME);
  if (engine::Input::GetKeyDown(engine::Key::B) && boxProgress_panel) boxProgress_panel->Open(nullptr);
}

void PanelManager::Show(engine::CanvasGroup* group, bool shown) {
  if (!group) return;
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

void PanelManager::SetCurrentState(bool menu) {
  // The menu and the level's screen swap with a whoosh; showing the same screen again is silent.
  if (menu != m_menu) UIServices::PlaySound("whoosh");
  m_menu = menu;
  Show(mainCanvas.Get(), menu);
  Show(bottomCanvas.Get(), menu);
  Show(gameCanvas.Get(), !menu);
  if (GameController::Instance) GameController::Instance->isGaming = DragAllowed();
}

}  // namespace neatly
