/*
 * Fits the picture of the selected background skin to the camera's view. Start finds a renderer
 * and calls Refresh, which remembers the skin id and view box it worked from. LateUpdate compares
 * both with the current ones each frame and calls Refresh again when either differs, so other code
 * need not announce a new selection or a resize.
 */
#include "game/ui/GameBackground.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/persistence/GameDataManager.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(GameBackground)

void GameBackground::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("backgroundRenderer", backgroundRenderer);
}

void GameBackground::Start() {
  if (!backgroundRenderer) backgroundRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  Refresh();
}

void GameBackground::LateUpdate() {
  // The selection changes on the skins screen and the view on a resize; both are cheap to compare.
  GameDataManager* data = GameDataManager::Instance.Get();
  // -1 stands for a missing data manager, so its later arrival shows up as a changed id.
  int32_t id = data ? data->storageGameData.curSelectBgId : -1;
  engine::Camera* camera = engine::Camera::main();
  engine::Bounds view = camera ? camera->drawableViewBounds() : engine::Bounds();
  if (id != m_shownId || !(view.min() == m_shownView.min()) || !(view.max() == m_shownView.max())) Refresh();
}

void GameBackground::Refresh() {
  if (!backgroundRenderer) return;
  GameDataManager* data = GameDataManager::Instance.Get();
  // The id and the box are stored before the steps that can fail, so a missing skin or a failed
  // load is not tried and logged again every frame.
  m_shownId = data ? data->storageGameData.curSelectBgId : -1;
  engine::Camera* camera = engine::Camera::main();
  m_shownView = camera ? camera->drawableViewBounds() : engine::Bounds();
  const SkinItemData* skin =
      data && data->staticGameData ? data->staticGameData->GetCurBgSkinData(data->storageGameData) : nullptr;
  if (!skin || skin->m_BGSkin.empty()) {
    backgroundRenderer->gameObject().SetActive(false);
    return;
  }
  std::string error;
  auto sprite = engine::Sprite::LoadAsset(skin->m_BGSkin, error);
  if (!sprite) {
    engine::Log::Error("GameBackground: background skin " + std::to_string(skin->m_id) +
                       " m_BGSkin: " + error);
    backgroundRenderer->gameObject().SetActive(false);
    return;
  }
  backgroundRenderer->SetSprite(sprite);
  backgroundRenderer->gameObject().SetActive(true);
  if (!camera) return;
  // Cover the whole window whatever its aspect (the bands beside a wide window's column too), cropping the
  // picture rather than stretching it.
  engine::Vector3 viewSize = m_shownView.size();
  engine::Vector2 size = sprite->size();
  // The larger ratio covers both directions. A view of 20 by 10 over a sprite of 10 by 8 gives 2
  // and 1.25; scale 2 makes it 20 by 16, and the extra height falls outside the view.
  float scale = std::max(viewSize.x / size.x, viewSize.y / size.y);
  backgroundRenderer->transform().SetLocalScale({scale, scale, 1.0f});
  engine::Vector3 centre = m_shownView.center;
  engine::Vector3 at = backgroundRenderer->transform().position();
  // Only x and y follow the view; z stays as it was, so the picture keeps its depth.
  backgroundRenderer->transform().SetPosition({centre.x, centre.y, at.z});
}

}  // namespace neatly
