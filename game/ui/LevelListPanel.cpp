/*
 * Builds the menu's level list and keeps it in step with progress. Init collects the sorted
 * levels, creates an icon for each and scrolls; ResetIconItems later pairs the existing icons with
 * the levels again, refreshes them and scrolls. AllLevels and levelIconList match by index, so a
 * change to the order or length of one must be carried to the other. Init appends icons without
 * clearing the old ones, so it has to run just once.
 */
#include "game/ui/LevelListPanel.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "game/levels/LevelInterface.h"
#include "game/levels/LevelManager.h"
#include "game/persistence/StorageGameData.h"
#include "game/ui/LevelIcon.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(LevelListPanel)

void LevelListPanel::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("levelItemPrefab", levelItemPrefab);
  v("levelContent", levelContent);
}

void LevelListPanel::SetLevels() {
  AllLevels.clear();
  LevelManager* levels = LevelManager::Instance.Get();
  if (!levels) return;
  for (const LevelManager::TemplateInfo& info : levels->AllLevelInterfaces())
    if (LevelInterface* li = levels->GetLevelInterface(info.levelIndex)) AllLevels.emplace_back(li);
  // The comparison dereferences both references unchecked, which works because only non-null
  // interfaces were added above. Levels with equal numbers keep the manager's order.
  std::stable_sort(AllLevels.begin(), AllLevels.end(),
                   [](const engine::Ref<LevelInterface>& a, const engine::Ref<LevelInterface>& b) {
                     return a->LevelIndex < b->LevelIndex;
                   });
}

void LevelListPanel::Init() {
  SetLevels();
  std::string error;
  // An empty path skips the load and leaves error empty, which is why the message below adds the
  // reason only when there is one.
  auto tpl = levelItemPrefab.empty() ? nullptr : engine::Resources::LoadTemplate(levelItemPrefab, error);
  if (!tpl) {
    engine::Log::Error("LevelListPanel: levelItemPrefab '" + levelItemPrefab + "' could not be loaded" +
                       (error.empty() ? "" : ": " + error));
    return;
  }
  for (const engine::Ref<LevelInterface>& li : AllLevels) {
    if (!li) continue;
    // Without a container the icons become children of the panel itself.
    engine::GameObject* item = engine::Instantiate(*tpl, levelContent ? levelContent.Get() : &transform());
    if (!item) return;
    // Named by the level id, which is also the interface's name without its template suffixes.
    item->SetName(li->LevelId());
    LevelIcon* icon = item->GetComponent<LevelIcon>();
    if (!icon) {
      engine::Log::Error("LevelListPanel: " + levelItemPrefab + " has no LevelIcon");
      return;
    }
    levelIconList.emplace_back(icon);
    icon->Init(li.Get());
  }
  ScrollToNextLevel();
}

void LevelListPanel::ResetIconItems() {
  for (size_t i = 0; i < levelIconList.size(); i++) {
    if (!levelIconList[i]) break;
    // Pairs by position again, since SetLevels may have rebuilt AllLevels since the icons were
    // made.
    if (i < AllLevels.size()) levelIconList[i]->m_levelInterface = AllLevels[i];
    levelIconList[i]->SetCurrentState();
  }
  ScrollToNextLevel();
}

LevelIcon* LevelListPanel::NextLevelIcon() const {
  StorageGameData* storage = UIServices::Storage();
  LevelIcon* last = nullptr;
  for (const engine::Ref<LevelIcon>& icon : levelIconList) {
    if (!icon || !icon->m_levelInterface) continue;
    // With levels 1, 2 and 4 finished this returns the icon of 3. Without storage nothing counts
    // as finished, so the first usable icon is returned.
    if (!storage || !storage->LevelHasUnlock(icon->m_levelInterface->LevelIndex)) return icon.Get();
    last = icon.Get();
  }
  return last;
}

void LevelListPanel::ScrollToNextLevel() {
  LevelIcon* icon = NextLevelIcon();
  engine::ScrollRect* scroll =
      levelContent ? levelContent->gameObject().GetComponentInParent<engine::ScrollRect>(true) : nullptr;
  auto* content = levelContent ? dynamic_cast<engine::RectTransform*>(levelContent.Get()) : nullptr;
  auto* tile = icon ? dynamic_cast<engine::RectTransform*>(&icon->transform()) : nullptr;
  if (!scroll || !content || !tile) return;
  // The grid places the tiles when the canvases are laid out; lay them out now to know where the tile is.
  engine::UISystem::Instance().UpdateCanvases();
  float contentHeight = content->rect().height;
  float viewportHeight = scroll->viewport().rect().height;
  // Content that fits needs no scrolling, and the divisor below would be zero or negative.
  if (contentHeight <= viewportHeight) return;
  // Distance from the content's top to the tile's top, less a little air above it.
  float tileTop = content->rect().yMax() - (tile->localPosition().y + tile->rect().yMax());
  // The clamp stops at the list's ends. With 400 from above, content 1000 and viewport 600 high,
  // 400 - 60 = 340 lies within 0 to 400.
  float scrolled = std::clamp(tileTop - SCROLL_MARGIN, 0.0f, contentHeight - viewportHeight);
  scroll->StopMovement();
  // The normalized position is 1 at the top and 0 at the bottom, so 340 of 400 becomes 0.15.
  scroll->SetVerticalNormalizedPosition(1.0f - scrolled / (contentHeight - viewportHeight));
}

}  // namespace neatly
