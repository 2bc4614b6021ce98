/*
 * Paints the game background with the selected skin, or with a plain colour when no usable skin is
 * selected; InitCanvas supplies that colour and UpdateGameBg decides between the two.
 */
#include "game/levels/GameCanvasManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/persistence/GameDataManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(GameCanvasManager)

void GameCanvasManager::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("m_bgSprite", m_bgSprite);
  v("m_defaultColor", m_defaultColor);
  v("m_gameBg", m_gameBg);
}

// Without a level manager or an active level, the authored default colour is used.
void GameCanvasManager::InitCanvas() {
  LevelManager* levels = LevelManager::Instance.Get();
  LevelInterface* playing = levels ? levels->ActiveLevelInterface.Get() : nullptr;
  UpdateGameBg(playing ? playing->levelColor : m_defaultColor);
}

void GameCanvasManager::UpdateGameBg(engine::Color colour) {
  if (!m_gameBg) return;
  // A missing data manager counts as no skin selected.
  int32_t id = GameDataManager::Instance ? GameDataManager::Instance->storageGameData.curSelectBgId : -1;
  if (id == -1) {
    // Clearing the sprite removes a skin set by an earlier call.
    m_gameBg->SetSprite(nullptr);
    m_gameBg->SetColor(colour);
    return;
  }
  if (id < 0 || id >= static_cast<int32_t>(m_bgSprite.size())) {
    // An id the catalogue does not have (an edited economy file) falls back to the level colour.
    engine::Log::Error("GameCanvasManager: background skin " + std::to_string(id) + " does not exist");
    m_gameBg->SetSprite(nullptr);
    m_gameBg->SetColor(colour);
    return;
  }
  m_gameBg->SetSprite(m_bgSprite[id]);
  // White replaces a tint left by an earlier plain-colour call.
  m_gameBg->SetColor(engine::Color::white());
}

}  // namespace neatly
