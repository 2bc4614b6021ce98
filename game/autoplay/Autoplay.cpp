#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/App.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/AutoplayPlanner.h"
#include "game/core/Helpers.h"
#include "game/drag/DragObject.h"
#include "game/drag/DragObjectBase.h"
#include "game/drag/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/ui/BoxProgressPanel.h"
#include "game/ui/CompletedPanel.h"
#include "game/ui/LevelIcon.h"
#include "game/ui/LevelListPanel.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/PanelManager.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/UnlockLevelPanel.h"

namespace neatly {

namespace {

// Runs before the input module samples the frame, so a pointer change queued here is read this frame.
constexpr int AUTOPLAY_HOOK_ORDER = -10;

// A person's hand speeds up and slows down; the pointer follows a smooth start and stop.
float SmoothStep(float t) {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return t * t * (3.0f - 2.0f * t);
}

LevelInterface* ActiveInterface() {
  LevelManager* manager = LevelManager::Instance.Get();
  return manager ? manager->ActiveLevelInterface.Get() : nullptr;
}

Level* ActiveLevel() {
  LevelInterface* li = ActiveInterface();
  return li ? li->Level.Get() : nullptr;
}

}  // namespace

void Autoplay::Install() {
  m_input = &engine::ScriptedInput::Install();
  engine::FrameHooks::Register(engine::FramePhase::Input, AUTOPLAY_HOOK_ORDER,
                               [this](engine::Scene&) { Step(); });
}

int Autoplay::Finish() {
  const int signal = engine::StopSignals::Received();
  const std::string ended =
      signal ? "the run was stopped by signal " + std::to_string(signal) : "the run ended";
  if (m_phase != Phase::Done && !m_levelId.empty() && !m_levelReported)
    ReportNotSolved(ended + " after " + std::to_string(engine::Time::frameCount) +
                    " frames, before the level was won");
  if (signal) {
    std::printf("autoplay: stopped by signal %d after %s frames\n", signal,
                std::to_string(engine::Time::frameCount).c_str());
    std::fflush(stdout);
    return 1;
  }
  if (m_gaveUp) return 1;
  if (m_levelsPlayed == 0) {
    std::printf("autoplay: no level was played\n");
    std::fflush(stdout);
    return 1;
  }
  return m_levelsWon == m_levelsPlayed ? 0 : 1;
}

void Autoplay::ReleasePointer() {
  if (!m_pointerDown) return;
  m_input->ReleaseWorld(m_pointer);
  m_pointerDown = false;
}

engine::Vector2 Autoplay::PointerFor(const AutoplayWaypoint& waypoint) const {
  if (!waypoint.heldObjectAt) return waypoint.point;
  // The pointer holds the object at offsetPos from its position (place-in-hand and lift change it while
  // held).
  const DragObjectBase* held = m_gesture.grabs.Get();
  return held ? waypoint.point + held->offsetPos : waypoint.point;
}

namespace {

// A point of button that a tap reaches (nothing lies over it there): its centre, else the centre of its
// part that is on screen.
bool TapPoint(const engine::Button* button, engine::Vector2& screen) {
  if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
  auto* rect = dynamic_cast<const engine::RectTransform*>(&button->transform());
  if (!rect) return false;
  const engine::Rect r = rect->screenRect();
  const float left = std::max(r.x, 0.0f),
              right = std::min(r.x + r.width, static_cast<float>(engine::Screen::width));
  const float bottom = std::max(r.y, 0.0f),
              top = std::min(r.y + r.height, static_cast<float>(engine::Screen::height));
  for (engine::Vector2 point : {engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f),
                                engine::Vector2((left + right) * 0.5f, (bottom + top) * 0.5f)}) {
    if (left >= right || bottom >= top) break;
    engine::GameObject* hit = engine::EventSystem::Instance().RaycastTop(point);
    if (hit && (hit == &button->gameObject() || hit->transform().IsChildOf(&button->transform()))) {
      screen = point;
      return true;
    }
  }
  return false;
}

}  // namespace

bool Autoplay::PanelButtonPoint(engine::Vector2& screen, std::string& blocked) {
  PanelManager* panels = PanelManager::Instance.Get();
  if (!panels) return false;
  // The rate-us prompt opens over the level-complete panel: it goes first. The player gives three stars
  // (four or five would open the store page), else closes it.
  if (RateUsPanel* rateUs = panels->rateUs_panel.Get(); rateUs && rateUs->IsOpen()) {
    std::vector<const engine::Button*> buttons;
    for (size_t i : {size_t{2}, size_t{1}, size_t{0}, size_t{3}, size_t{4}})
      if (i < rateUs->starHightArray.size() && rateUs->starHightArray[i])
        buttons.push_back(rateUs->starHightArray[i]->GetComponent<engine::Button>());
    buttons.push_back(rateUs->backButton.Get());
    for (const engine::Button* button : buttons)
      if (TapPoint(button, screen)) return true;
    blocked = "the rate-us panel is open and none of its buttons can be tapped";
    return false;
  }
  BoxProgressPanel* box = panels->boxProgress_panel.Get();
  CompletedPanel* completed = panels->completed_panel.Get();
  // A locked level picked from the list is unlocked with the video.
  if (UnlockLevelPanel* unlock = panels->unlockLevel_panel.Get(); unlock && unlock->IsOpen()) {
    if (TapPoint(unlock->m_watchAdButton.Get(), screen)) return true;
    blocked = "the unlock-level panel's video button cannot be tapped";
    return false;
  }
  // A full box is taken with its get button, as a player would, which also puts it on show.
  if (box && box->IsOpen()) {
    if (TapPoint(box->m_getButton.Get(), screen) || TapPoint(box->m_nextButton.Get(), screen)) return true;
    blocked = "the box progress panel's next and get buttons cannot be tapped";
    return false;
  }
  if (completed && completed->IsOpen()) {
    if (TapPoint(completed->m_nextButton.Get(), screen)) return true;
    blocked = "the level-complete panel's next button cannot be tapped";
  }
  return false;
}

bool Autoplay::NextTilePoint(int levelNumber, engine::Vector2& screen) {
  MainMenuManager* menu = MainMenuManager::Instance.Get();
  LevelListPanel* list = menu ? menu->levelListPanel.Get() : nullptr;
  if (!list) return false;
  for (const auto& icon : list->levelIconList) {
    if (!icon || !icon->m_levelInterface || icon->m_levelInterface->LevelIndex != levelNumber) continue;
    auto* rect = dynamic_cast<engine::RectTransform*>(&icon->transform());
    if (!rect || !icon->gameObject().activeInHierarchy()) return false;
    engine::Rect r = rect->screenRect();
    screen = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Only a tile in view, with nothing over it, takes the tap (a locked one opens the unlock panel).
    engine::GameObject* hit = engine::EventSystem::Instance().RaycastTop(screen);
    return hit && hit->transform().IsChildOf(&icon->transform());
  }
  return false;
}

bool Autoplay::UiCovers(engine::Vector2 world) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
  return engine::EventSystem::Instance().RaycastTop({screen.x, screen.y}) != nullptr;
}

bool Autoplay::PressPoint(const LevelObject& object, engine::Vector2 preferred, engine::Vector2& world) {
  const GameController* controller = GameController::Instance.Get();
  const uint32_t mask = controller ? controller->GetClickLayerMask() : engine::Physics2D::ALL_LAYERS;
  // On screen, clear of the interface, and the object is the topmost thing a press there grabs.
  auto reachable = [&](engine::Vector2 p) {
    if (Helpers::PointIsOffscreen({p.x, p.y, 0.0f}, false) || UiCovers(p)) return false;
    engine::Collider2D* top = GameController::GetTopHit(engine::Physics2D::OverlapPointAll(p, mask));
    return top && top->gameObject().GetComponentInParent<LevelObject>(true) == &object;
  };
  if (reachable(preferred)) {
    world = preferred;
    return true;
  }
  // On a screen that shows only part of the object (a very wide or very small window), with a banner over its
  // middle or another object over it, a person presses on the part they can see: the one nearest its
  // preferred point.
  const engine::Collider2D* collider = object.collider.Get();
  if (!collider) return false;
  const engine::Bounds bounds = collider->bounds();
  constexpr int STEPS = 12;
  bool found = false;
  float best = 0.0f;
  for (int i = 0; i <= STEPS; i++) {
    for (int j = 0; j <= STEPS; j++) {
      engine::Vector2 p(bounds.min().x + bounds.size().x * static_cast<float>(i) / STEPS,
                        bounds.min().y + bounds.size().y * static_cast<float>(j) / STEPS);
      if (!collider->OverlapPoint(p) || !reachable(p)) continue;
      float distance = (p - preferred).sqrMagnitude();
      if (!found || distance < best) {
        found = true;
        best = distance;
        world = p;
      }
    }
  }
  return found;
}

void Autoplay::MoveOnWithoutPanel() {
  // Counts as a tap: should this not bring up a level either, the wait above ends the run.
  m_tappedNext = true;
  m_phaseFrames = 0;
  if (LevelManager* manager = LevelManager::Instance.Get()) manager->NextLevel();
}

void Autoplay::ReportSolved() {
  LevelManager* manager = LevelManager::Instance.Get();
  Level* level = ActiveLevel();
  std::printf("%s solved: solution %s, %d %s, %.1f s\n", m_levelId.c_str(),
              level ? level->solvedSolutionId.c_str() : "", m_drags, m_drags == 1 ? "drag" : "drags",
              manager ? manager->curLevelTimer : 0.0f);
  std::fflush(stdout);
  m_levelReported = true;
  m_levelsPlayed++;
  m_levelsWon++;
  m_leftLevel = ActiveLevel();
  m_phase = Phase::Between;
  m_phaseFrames = 0;
}

void Autoplay::ReportNotSolved(const std::string& reason) {
  ReleasePointer();
  std::printf("%s NOT solved: %s\n", m_levelId.c_str(), reason.c_str());
  std::fflush(stdout);
  m_levelReported = true;
  m_levelsPlayed++;
  // A player who cannot win a level skips on to the next one, so every level gets its line.
  m_leftLevel = ActiveLevel();
  m_phase = Phase::Between;
  m_phaseFrames = 0;
}

void Autoplay::GiveUp(const std::string& reason) {
  ReleasePointer();
  if (!m_levelId.empty() && !m_levelReported) ReportNotSolved(reason);
  std::printf("autoplay: stopped: %s\n", reason.c_str());
  std::fflush(stdout);
  m_gaveUp = true;
  m_phase = Phase::Done;
  engine::App::Quit();
}

void Autoplay::Step() {
  if (m_phase == Phase::Done) return;
  m_phaseFrames++;
  LevelManager* manager = LevelManager::Instance.Get();
  LevelInterface* li = ActiveInterface();
  Level* level = ActiveLevel();
  // Every level has its own time limit and so has the wait between levels; this bounds the run as a whole
  // should anything outside them (a level starting over and over) keep it going.
  const size_t levels = manager ? manager->LevelInterfaces.size() : 0;
  const float runLimit = RUN_SECONDS_PER_LEVEL * static_cast<float>(levels + 1);
  if (engine::Time::time > runLimit) {
    GiveUp("the run took longer than " + std::to_string(static_cast<int>(runLimit)) + " s for " +
           std::to_string(levels) + " levels");
    return;
  }

  if (m_phase == Phase::WaitForLevel || m_phase == Phase::Between) {
    // A level given up on stays loaded and playable until the next one replaces it.
    if (li && level && level != m_leftLevel.Get() && li->interactable() && !level->Completed()) {
      m_levelId = li->LevelId();
      m_levelNumber = li->LevelIndex;
      m_tappedTile = false;
      m_levelStartTime = engine::Time::time;
      m_drags = 0;
      m_missedPresses = 0;
      m_idleFrames = 0;
      m_levelReported = false;
      m_tappedNext = false;
      m_betweenFrames = 0;
      m_waitingFor.clear();
      m_phase = Phase::Settle;
      m_phaseFrames = 0;
      return;
    }
    if (m_phase == Phase::WaitForLevel) {
      if (++m_startWaitFrames > MAX_START_FRAMES) {
        std::printf("autoplay: no level started within %d frames\n", MAX_START_FRAMES);
        std::fflush(stdout);
        m_phase = Phase::Done;
        engine::App::Quit();
      }
      return;
    }
    if (manager && !manager->Active()) {
      // Sent home with levels still to play (after the last box): pick the next one in the level list.
      bool more = false;
      for (const LevelManager::TemplateInfo& info : manager->AllLevelInterfaces())
        more = more || info.levelIndex == m_levelNumber + 1;
      if (more && m_phaseFrames <= NEXT_BUTTON_WAIT_FRAMES) {
        std::string blocked;
        if (m_phaseFrames >= NEXT_LEVEL_FRAMES && PanelButtonPoint(m_nextPoint, blocked)) {
          m_input->Press(m_nextPoint);
          m_phase = Phase::TapNext;
          m_phaseFrames = 0;
        } else if (m_phaseFrames >= NEXT_LEVEL_FRAMES && !m_tappedTile &&
                   NextTilePoint(m_levelNumber + 1, m_nextPoint)) {
          m_tappedTile = true;
          std::printf("autoplay: back in the menu; tapping level %d in the level list\n", m_levelNumber + 1);
          std::fflush(stdout);
          m_input->Press(m_nextPoint);
          m_tappedNext = true;
          m_phase = Phase::TapNext;
          m_phaseFrames = 0;
        }
        return;
      }
      // After the last level the level manager has nothing left to start: play is over.
      m_phase = Phase::Done;
      engine::App::Quit();
      return;
    }
    // Panels may keep answering taps without ever bringing up a level: the wait as a whole is limited.
    if (++m_betweenFrames > BETWEEN_LEVELS_FRAMES) {
      std::string blocked;
      PanelButtonPoint(m_nextPoint, blocked);
      GiveUp("no level came up within " + std::to_string(BETWEEN_LEVELS_FRAMES) + " frames after " +
             m_levelId + (blocked.empty() ? "" : ": " + blocked));
      return;
    }
    // Each panel that comes up (level complete, rate us, box progress) is given a moment, then tapped past.
    std::string blocked;
    if (m_phaseFrames >= NEXT_LEVEL_FRAMES && PanelButtonPoint(m_nextPoint, blocked)) {
      m_input->Press(m_nextPoint);
      m_tappedNext = true;
      m_phase = Phase::TapNext;
      m_phaseFrames = 0;
      return;
    }
    // A panel that is up but cannot be tapped is waited out (up to the limit above), never gone around.
    if (!m_tappedNext && m_phaseFrames >= PANEL_WAIT_FRAMES && blocked.empty()) {
      MoveOnWithoutPanel();
    } else if (m_tappedNext && m_phaseFrames > NEXT_BUTTON_WAIT_FRAMES) {
      engine::Log::Warning(
          "autoplay: the panels' next buttons did not bring up the next level; moving on "
          "through the level manager");
      MoveOnWithoutPanel();
    }
    return;
  }
  if (m_phase == Phase::TapNext) {
    m_input->Release(m_nextPoint);
    m_phase = Phase::Between;
    m_phaseFrames = 0;
    return;
  }

  // Playing a level from here on.
  if (!level || !li) {
    ReportNotSolved("the level was unloaded while it was being played");
    return;
  }
  // A gesture that wins the level (the last rub of a wipe) ends with it: the finger lifts.
  if (level->Completed() && m_pointerDown) {
    ReleasePointer();
    m_drags++;
  }
  if (level->Completed()) {
    if (level->Solved())
      ReportSolved();
    else
      ReportNotSolved("the level completed without a solution");
    return;
  }
  if (engine::Time::time - m_levelStartTime > LEVEL_TIME_LIMIT) {
    std::string reason = "not won within " + std::to_string(static_cast<int>(LEVEL_TIME_LIMIT)) + " s (" +
                         std::to_string(m_drags) + " drags)";
    AutoplayGesture unused;
    std::string whyNot;
    if (!AutoplayPlanner::NextLevelGesture(*level, unused, whyNot) && !whyNot.empty())
      reason += "; " + whyNot;
    if (!m_waitingFor.empty()) reason += "; " + m_waitingFor;
    ReportNotSolved(reason);
    return;
  }

  switch (m_phase) {
    case Phase::Settle:
      if (m_phaseFrames >= SETTLE_FRAMES) {
        m_phase = Phase::Choose;
        m_phaseFrames = 0;
      }
      break;

    case Phase::Choose: {
      if (!li->interactable()) break;
      std::string whyNot;
      AutoplayGesture gesture;
      if (!AutoplayPlanner::NextLevelGesture(*level, gesture, whyNot)) {
        if (++m_idleFrames > MAX_IDLE_FRAMES)
          ReportNotSolved(whyNot.empty() ? "no gesture left to make" : whyNot);
        break;
      }
      // A panel over the press point (the loading screen, a banner) would catch a person's press: wait it
      // out. Where the press is to pick an object up, a visible part of it will do.
      engine::Vector2 press = gesture.press;
      const DragObjectBase* grabs = gesture.grabs.Get();
      if (grabs ? !PressPoint(*grabs, gesture.press, press) : UiCovers(gesture.press)) {
        m_waitingFor = grabs ? "could not pick up \"" + grabs->gameObject().GetName() +
                                   "\": no part of it is on screen and clear of the interface"
                             : "the interface lies over the point to " + gesture.what;
        break;
      }
      m_waitingFor.clear();
      // Pressing elsewhere on the object shifts the whole path alike, so the object travels as planned.
      for (AutoplayWaypoint& waypoint : gesture.path)
        if (!waypoint.heldObjectAt) waypoint.point = waypoint.point + (press - gesture.press);
      gesture.press = press;
      m_idleFrames = 0;
      m_gesture = std::move(gesture);
      m_expectGrab = m_gesture.grabs.IsValid();
      engine::Log::Info("autoplay: " + m_gesture.what);
      m_waypoint = 0;
      m_pointer = m_gesture.press;
      m_segmentStart = m_pointer;
      m_input->PressWorld(m_pointer);
      m_pointerDown = true;
      m_phase = m_gesture.path.empty() ? Phase::Hold : Phase::Move;
      m_phaseFrames = 0;
      break;
    }

    default:
      StepGesture();
      break;
  }
}

void Autoplay::StepGesture() {
  // The press must have picked up the gesture's object by the frame after it.
  if ((m_phase == Phase::Move || m_phase == Phase::Hold) && m_expectGrab) {
    DragObjectBase* grabbed = m_gesture.grabs.Get();
    if (!grabbed || !grabbed->isBeingHeld) {
      ReleasePointer();
      if (!grabbed) {
        m_phase = Phase::Choose;
      } else if (++m_missedPresses >= MAX_MISSED_PRESSES) {
        ReportNotSolved("could not pick up \"" + grabbed->gameObject().GetName() + "\" to " + m_gesture.what);
      } else {
        m_phase = Phase::Choose;
      }
      m_phaseFrames = 0;
      return;
    }
    m_missedPresses = 0;
  }

  switch (m_phase) {
    case Phase::Move: {
      const AutoplayWaypoint& waypoint = m_gesture.path[m_waypoint];
      const int frames = waypoint.frames > 0 ? waypoint.frames : 1;
      float t = SmoothStep(static_cast<float>(m_phaseFrames) / frames);
      m_pointer = m_segmentStart + (PointerFor(waypoint) - m_segmentStart) * t;
      m_input->MoveWorld(m_pointer);
      if (m_phaseFrames >= frames) {
        m_segmentStart = m_pointer;
        m_phaseFrames = 0;
        if (++m_waypoint >= m_gesture.path.size()) m_phase = Phase::Hold;
      }
      break;
    }

    case Phase::Hold:
      if (!m_gesture.path.empty()) {
        m_pointer = PointerFor(m_gesture.path.back());
        m_input->MoveWorld(m_pointer);
      }
      if (m_phaseFrames >= m_gesture.holdFrames) {
        ReleasePointer();
        m_drags++;
        m_phase = Phase::Drop;
        m_phaseFrames = 0;
      }
      break;

    case Phase::Drop: {
      const DragObjectBase* o = m_gesture.grabs.Get();
      const auto* target = dynamic_cast<const DragObject*>(o);
      bool settled = !o || (!o->isBeingHeld && !o->isDropping && !(target && target->IsSnapping()));
      // A tap on something that is not picked up holds the pointer's grab a moment longer (the game lets
      // go of it after a short delay); the next press waits for that, as a person's next touch would.
      if (!m_expectGrab && m_phaseFrames < AFTER_TAP_FRAMES) settled = false;
      if (settled || m_phaseFrames >= DROP_WAIT_FRAMES) {
        m_phase = Phase::Choose;
        m_phaseFrames = 0;
      }
      break;
    }

    default:
      break;
  }
}

}  // namespace neatly
