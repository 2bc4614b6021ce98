/*
 * Covers the start of the game with a filling bar. Start calls InitPanel, which blocks clicks,
 * empties the bar and starts a coroutine; after one second that launches two fills of the same bar
 * side by side. The shorter one hides the screen and sets loadingFinish about three seconds after
 * InitPanel, and the longer one completes about three seconds later.
 */
#include "game/ui/LoadingPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/persistence/GameDataManager.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(LoadingPanel)

void LoadingPanel::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("loadingBarImg", loadingBarImg);
}

void LoadingPanel::Awake() {
  if (!Instance) Instance = this;
  canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
}

void LoadingPanel::InitPanel() {
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(true);
  if (loadingBarImg) loadingBarImg->SetSizeDelta({BAR_START_WIDTH, BAR_HEIGHT});
  StartCoroutine(CloseRoutine());
}

// Only makes the panel invisible and lets clicks through; the object stays active, so the longer
// fill can still run to its end.
void LoadingPanel::Hide() {
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(0.0f);
  canvasGroup->SetBlocksRaycasts(false);
}

engine::Coroutine LoadingPanel::CloseRoutine() {
  co_await engine::WaitForSeconds{1.0f};
  engine::Ref<LoadingPanel> self(this);
  engine::Ref<engine::RectTransform> bar = loadingBarImg;
  // The tweens call this on later frames, so it keeps its own reference to the bar and tests it
  // each time.
  auto setBar = [bar](engine::Vector2 size) {
    if (bar) bar->SetSizeDelta(size);
  };
  engine::Vector2 from = bar ? bar->sizeDelta() : engine::Vector2{BAR_START_WIDTH, BAR_HEIGHT};
  engine::Vector2 full{BAR_FULL_WIDTH, BAR_HEIGHT};
  engine::Tween::ValueVector2(from, full, 2.0f, setBar).SetOwner(this).OnComplete([self] {
    if (!self) return;
    self->Hide();
    self->loadingFinish = true;
  });
  // A second, slower fill ends the screen for good and, from the second launch on, asks for the banner.
  engine::Tween::ValueVector2(from, full, 5.0f, setBar).SetOwner(this).OnComplete([self] {
    if (!self) return;
    self->Hide();
    if (GameDataManager::Instance && GameDataManager::Instance->enterGameNum > 1)
      UIServices::ShowCollapsibleBanner();
  });
}

}  // namespace neatly
