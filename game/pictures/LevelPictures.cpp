#include "game/pictures/LevelPictures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drag/DragObject.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/ui/GameBackground.h"

namespace neatly {

namespace {
// Around the pipeline's own drawing (order 0) in the same phase.
constexpr int BEFORE_RENDER_ORDER = -1;
constexpr int AFTER_RENDER_ORDER = 1;
}  // namespace

void LevelPictures::Install() {
  std::error_code ec;
  std::filesystem::create_directories(m_dir, ec);
  // Menus, panels and banners are drawn above the world; the pictures show the room alone.
  engine::RenderPipeline::SetOverlaysShown(false);
  engine::FrameHooks::Register(engine::FramePhase::Render, BEFORE_RENDER_ORDER,
                               [this](engine::Scene&) { BeforeRender(); });
  engine::FrameHooks::Register(engine::FramePhase::Render, AFTER_RENDER_ORDER,
                               [this](engine::Scene&) { AfterRender(); });
}

bool LevelPictures::LevelAtRest(Level& level) {
  for (DragObject* o : level.gameObject().GetComponentsInChildren<DragObject>())
    if (o->isBeingHeld || o->isDropping || o->IsSnapping()) return false;
  return true;
}

void LevelPictures::BeforeRender() {
  LevelManager* manager = LevelManager::Instance.Get();
  LevelInterface* li = manager ? manager->ActiveLevelInterface.Get() : nullptr;
  Level* level = li ? li->Level.Get() : nullptr;
  if (!level) return;
  if (level != m_level.Get()) {
    if (!li->interactable()) return;
    m_level = level;
    m_levelNumber = li->LevelIndex;
    m_levels.push_back(m_levelNumber);
    m_frames = 0;
    m_solvedFrames = 0;
    m_startTaken = false;
    m_solvedTaken = false;
  }
  m_frames++;
  std::string name;
  if (!m_startTaken && m_frames >= START_FRAME) {
    m_startTaken = true;
    name = "_start.png";
  } else if (!m_solvedTaken && level->conditionMet && level->Solved()) {
    // Taken when the room is tidied, before an interlude changes it (a fridge door swinging shut).
    m_solvedFrames++;
    if (m_solvedFrames >= SOLVED_MAX_FRAMES || (m_solvedFrames >= SOLVED_MIN_FRAMES && LevelAtRest(*level))) {
      m_solvedTaken = true;
      name = "_solved.png";
    }
  }
  if (name.empty()) return;
  m_pending = m_dir + "/level" + std::to_string(m_levelNumber) + name;

  // Praise words and confetti fly over the room; only the level and the room behind it are kept.
  std::vector<const engine::Transform*> kept{&level->transform()};
  for (GameBackground* bg : level->gameObject().scene().FindObjectsOfType<GameBackground>())
    kept.push_back(&bg->transform());
  // The box on show is the player's own reward (a box skin), not part of the room: every picture shows the
  // room as a new player finds it, whichever box the run has earned by then.
  const engine::Transform* box = level->m_boxSprite ? &level->m_boxSprite->transform() : nullptr;
  for (engine::Renderer2D* r : level->gameObject().scene().FindObjectsOfType<engine::Renderer2D>()) {
    if (!r->enabled()) continue;
    bool keep = false;
    for (const engine::Transform* k : kept) keep = keep || r->transform().IsChildOf(k);
    if (box && r->transform().IsChildOf(box)) keep = false;
    if (keep) continue;
    r->SetEnabled(false);
    m_hidden.emplace_back(r);
  }
}

void LevelPictures::AfterRender() {
  if (m_pending.empty()) return;
  if (engine::RenderPipeline::SaveScreenshot(m_pending))
    m_written.push_back(m_pending);
  else
    m_failed.push_back(m_pending);
  m_pending.clear();
  for (const auto& r : m_hidden)
    if (r) r->SetEnabled(true);
  m_hidden.clear();
}

int LevelPictures::Finish() const {
  int missing = 0;
  for (int n : m_levels)
    for (const char* kind : {"_start.png", "_solved.png"}) {
      std::string file = m_dir + "/level" + std::to_string(n) + kind;
      if (std::find(m_written.begin(), m_written.end(), file) == m_written.end()) {
        std::printf("level pictures: no %s picture of level %d\n",
                    kind[1] == 's' && kind[2] == 't' ? "start" : "solved", n);
        missing++;
      }
    }
  std::printf("level pictures: %zu written to %s for %zu levels\n", m_written.size(), m_dir.c_str(),
              m_levels.size());
  std::fflush(stdout);
  return missing == 0 && !m_levels.empty() ? 0 : 1;
}

}  // namespace neatly
