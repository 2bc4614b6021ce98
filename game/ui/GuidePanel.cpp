/*
 * Runs the first-time tip as one coroutine that waits for a playable level, opens the panel and
 * waits for a reason to end it. The coroutine and FinishTutorial share m_showing: whichever side
 * ends the tip clears it, and the other then has nothing left to do. A stored preference key keeps
 * the tip from starting on later launches, while the G key in dev mode starts it regardless of the
 * key.
 */
#include "game/ui/GuidePanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/ui/PanelManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(GuidePanel)

void GuidePanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v("aperture", aperture);
  v("sprite", sprite);
  v("canvasTran", canvasTran);
  v("hintTrans", hintTrans);
}

void GuidePanel::Start() {
  if (!engine::PlayerPrefs::HasKey(GUIDE_STEP_KEY)) StartCoroutine(TutorialRoutine(false));
}

void GuidePanel::Update() {
  if (engine::App::Options().dev && engine::Input::GetKeyDown(engine::Key::G))
    StartCoroutine(TutorialRoutine(true));
}

namespace {
// Gives null on the menu as well as when no level is active, so the waits below treat leaving the
// game screen like losing the level.
Level* PlayedLevel() {
  LevelManager* levels = LevelManager::Instance.Get();
  bool onGameScreen = PanelManager::Instance && !PanelManager::Instance->IsMenuScreen();
  if (!levels || !levels->ActiveLevelInterface || !onGameScreen) return nullptr;
  return levels->ActiveLevelInterface->Level.Get();
}
}  // namespace

engine::Coroutine GuidePanel::TutorialRoutine(bool force) {
  co_await engine::WaitForFrame{};
  // force skips only the stored key; a tip that is already up still stops a second one.
  if (m_showing || (!force && engine::PlayerPrefs::HasKey(GUIDE_STEP_KEY))) co_return;
  // The tip waits for the first level on the game screen; it never covers the menu.
  co_await engine::WaitUntil{[] { return PlayedLevel() && !PlayedLevel()->Completed(); }};
  m_showing = true;
  if (aperture) aperture->gameObject().SetActive(true);
  Open(nullptr);
  // Ends when FinishTutorial was called from outside, the level is gone from the screen, or it is
  // completed. Only the first has already tidied up, hence the test of m_showing that follows.
  co_await engine::WaitUntil{[this] { return !m_showing || !PlayedLevel() || PlayedLevel()->Completed(); }};
  if (m_showing) FinishTutorial();
}

// The main menu calls this after a spent hint whether or not a tip is up, so its steps have to
// bear repeating.
void GuidePanel::FinishTutorial() {
  m_showing = false;
  // The key's presence is what counts; the value 1 is not read back here.
  engine::PlayerPrefs::SetInt(GUIDE_STEP_KEY, 1);
  if (canvasGroup) {
    // A fade that is still running would bring the tip back after this.
    engine::Tween::Cancel(m_fadeTweenId);
    canvasGroup->SetAlpha(0.0f);
    canvasGroup->SetBlocksRaycasts(false);
  }
  if (aperture) aperture->gameObject().SetActive(false);
  LevelManager* levels = LevelManager::Instance.Get();
  if (levels && levels->ActiveLevelInterface && levels->ActiveLevelInterface->Level)
    levels->ActiveLevelInterface->Level->SetGameState(true);
}

engine::Vector2 GuidePanel::WorldToUIPos(engine::Vector3 worldPosition) const {
  engine::Camera* camera = engine::Camera::main();
  // Returns a default vector here, which a caller cannot tell from a real position.
  if (!camera || !canvasTran) return {};
  engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
  engine::Vector2 local;
  canvasTran->ScreenPointToLocalPoint({screen.x, screen.y}, local);
  return local;
}

}  // namespace neatly
