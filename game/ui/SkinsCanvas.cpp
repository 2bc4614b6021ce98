/*
 * Drives the skins screen: it builds the two item lists, previews skins and keeps the selected
 * marks exclusive within a list. InitSkinCanvas is the entry point; its first run creates
 * SkinItems from the catalogue, and later runs redraw the existing ones from the stored selection.
 * Items call back through Instance: SetCenter for a preview, OnRefreshBGItem or OnRefreshBoxItem
 * after a selection, and OnRefreshUI after an unlock. A preview changes what is on screen but not
 * the storage record, which is why OnBackButton can restore the real selection by running
 * InitSkinCanvas again.
 */
#include "game/ui/SkinsCanvas.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/GameCanvasManager.h"
#include "game/persistence/GameDataManager.h"
#include "game/ui/BottomManager.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/SkinItem.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(SkinsCanvas)

namespace {
// Returns a borrowed pointer that GameDataManager's data still owns, or null when the manager or
// the catalogue is absent.
const StaticGameData* Catalogue() {
  GameDataManager* data = GameDataManager::Instance.Get();
  return data ? data->staticGameData.get() : nullptr;
}

void RefreshGameBackground() {
  if (GameCanvasManager::Instance) GameCanvasManager::Instance->InitCanvas();
}

// Hides by alpha and leaves the object active. Raycasts must go off too, or the invisible tab
// could still take taps meant for the visible one.
void ShowGroup(engine::CanvasGroup* group, bool shown) {
  if (!group) return;
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->SetBlocksRaycasts(shown);
  group->SetInteractable(shown);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

// The item lists, the current selections and isFinishInit are run-time state and are not visited.
void SkinsCanvas::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("m_coinsTex", m_coinsTex);
  v("m_sceneBG", m_sceneBG);
  v("m_levelBox", m_levelBox);
  v("m_skinBgItemPrefab", m_skinBgItemPrefab);
  v("m_skinBoxItemPrefab", m_skinBoxItemPrefab);
  v("m_BgContent", m_BgContent);
  v("m_BoxContent", m_BoxContent);
  v("m_BgCanvas", m_BgCanvas);
  v("m_BoxCanvas", m_BoxCanvas);
  v("m_BgNormalIcon", m_BgNormalIcon);
  v("m_BgHightIcon", m_BgHightIcon);
  v("m_BoxNormalIcon", m_BoxNormalIcon);
  v("m_BoxHightIcon", m_BoxHightIcon);
  v("boxObjectsArray", boxObjectsArray);
  v("m_bgTabButton", m_bgTabButton);
  v("m_boxTabButton", m_boxTabButton);
  v("m_backButton", m_backButton);
}

void SkinsCanvas::Awake() {
  // A later instance leaves the first in place, so items keep talking to the same screen.
  if (!Instance) Instance = this;
}

void SkinsCanvas::Start() {
  engine::Ref<SkinsCanvas> self(this);
  // Wraps a member function as a click handler with the shared sound. A null button is skipped,
  // and self is tested at click time in case the screen is gone by then.
  auto bind = [self](engine::Button* button, void (SkinsCanvas::*action)()) {
    if (!button) return;
    button->onClick.AddListener([self, action] {
      if (!self) return;
      UIServices::PlaySound("UI_Button");
      (self.Get()->*action)();
    });
  };
  bind(m_bgTabButton.Get(), &SkinsCanvas::OnClickBgSkinButton);
  bind(m_boxTabButton.Get(), &SkinsCanvas::OnClickBoxSkinButton);
  bind(m_backButton.Get(), &SkinsCanvas::OnBackButton);
}

// Shows at most one preview object: 1002 activates index 2 and deactivates the rest. An id outside
// the array's range hides them all.
void SkinsCanvas::ShowBox(int32_t boxId) {
  for (size_t i = 0; i < boxObjectsArray.size(); i++)
    SetActive(boxObjectsArray[i], boxId == static_cast<int32_t>(i) + 1000);
}

void SkinsCanvas::InitSkinCanvas() {
  StorageGameData* storage = UIServices::Storage();
  const StaticGameData* catalogue = Catalogue();
  if (m_coinsTex) m_coinsTex->SetText(std::to_string(UIServices::Coins()));
  // Cleared first, so a selection that is no longer found leaves nothing behind from an earlier
  // run.
  m_curBgSkinData.reset();
  m_curBoxSkinData.reset();
  if (storage && catalogue) {
    if (const SkinItemData* bg = catalogue->GetCurBgSkinData(*storage)) m_curBgSkinData = *bg;
    // Box skins are looked up in the box catalogue by their id (1000 + place), the id the selection stores.
    if (storage->curSelectBoxId != -1000)
      for (const SkinItemData& box : catalogue->boxSkinsDatas)
        if (box.m_id == storage->curSelectBoxId) m_curBoxSkinData = box;
  }
  if (m_curBgSkinData && m_sceneBG) {
    std::string error;
    m_sceneBG->SetSprite(engine::Sprite::LoadAsset(m_curBgSkinData->m_BGSkin, error));
  }
  // -1000 matches no object, since ids start at 1000 for index 0; with no box selected, every
  // preview is hidden.
  ShowBox(m_curBoxSkinData ? m_curBoxSkinData->m_id : -1000);
  RefreshGameBackground();
  // On later runs the items are given their own entries again, which rereads lock state and
  // selected mark. Returning here keeps the lists from being created twice.
  if (isFinishInit) {
    for (auto& item : BgSkinList)
      if (item) item->InitItem(item->skinItemData);
    for (auto& item : BgBoxList)
      if (item) item->InitItem(item->skinItemData);
    return;
  }
  if (catalogue) {
    CreateItems(m_skinBgItemPrefab, m_BgContent.Get(), catalogue->bgSkinsDatas, BgSkinList);
    CreateItems(m_skinBoxItemPrefab, m_BoxContent.Get(), catalogue->boxSkinsDatas, BgBoxList);
  }
  isFinishInit = true;
}

// Makes one item per catalogue entry, in catalogue order, and appends it to list. A template that
// fails to load is logged and leaves the list untouched.
void SkinsCanvas::CreateItems(const std::string& prefab, engine::Transform* content,
                              const std::vector<SkinItemData>& entries,
                              std::vector<engine::Ref<SkinItem>>& list) {
  std::string error;
  auto tpl = prefab.empty() ? nullptr : engine::Resources::LoadTemplate(prefab, error);
  if (!tpl) {
    engine::Log::Error("SkinsCanvas: item template '" + prefab + "' could not be loaded" +
                       (error.empty() ? "" : ": " + error));
    return;
  }
  for (const SkinItemData& entry : entries) {
    // Without a content transform the items go directly under this screen.
    engine::GameObject* go = engine::Instantiate(*tpl, content ? content : &transform());
    SkinItem* item = go ? go->GetComponent<SkinItem>() : nullptr;
    if (!item) {
      engine::Log::Error("SkinsCanvas: " + prefab + " has no SkinItem");
      if (go) engine::Destroy(go);
      // Stops at the first failure, because every entry uses the same template and would fail
      // alike.
      return;
    }
    item->InitItem(entry);
    list.emplace_back(item);
  }
}

// Both lists exist already; switching tabs swaps only group visibility and the icon pairs.
void SkinsCanvas::OnClickBgSkinButton() {
  ShowGroup(m_BgCanvas.Get(), true);
  ShowGroup(m_BoxCanvas.Get(), false);
  SetActive(m_BgNormalIcon, false);
  SetActive(m_BgHightIcon, true);
  SetActive(m_BoxNormalIcon, true);
  SetActive(m_BoxHightIcon, false);
}

void SkinsCanvas::OnClickBoxSkinButton() {
  ShowGroup(m_BgCanvas.Get(), false);
  ShowGroup(m_BoxCanvas.Get(), true);
  SetActive(m_BgNormalIcon, true);
  SetActive(m_BgHightIcon, false);
  SetActive(m_BoxNormalIcon, false);
  SetActive(m_BoxHightIcon, true);
}

// Changes only the parts the entry carries: with m_BGSkin set and m_BoxSkin empty, the background
// changes and the box on show stays.
void SkinsCanvas::SetCenter(const SkinItemData& entry) {
  if (!entry.m_BGSkin.empty() && m_sceneBG) {
    std::string error;
    m_sceneBG->SetSprite(engine::Sprite::LoadAsset(entry.m_BGSkin, error));
    if (!error.empty())
      engine::Log::Error("SkinsCanvas: skin " + std::to_string(entry.m_id) + " m_BGSkin: " + error);
  }
  if (!entry.m_BoxSkin.empty()) ShowBox(entry.m_id);
  RefreshGameBackground();
}

// SkinItem stores curSelectBgId before calling this, so the record already holds the new id when
// the game background is refreshed.
void SkinsCanvas::OnRefreshBGItem(SkinItem* item) {
  for (auto& other : BgSkinList)
    if (other && other.Get() != item) other->SetChosen(false);
  RefreshGameBackground();
}

// Only marks change here; the box itself was switched by SetCenter earlier in the same click.
void SkinsCanvas::OnRefreshBoxItem(SkinItem* item) {
  for (auto& other : BgBoxList)
    if (other && other.Get() != item) other->SetChosen(false);
}

void SkinsCanvas::OnRefreshUI() {
  if (m_coinsTex) m_coinsTex->SetText(std::to_string(UIServices::Coins()));
  if (MainMenuManager::Instance) MainMenuManager::Instance->RefreshUI();
}

void SkinsCanvas::OnBackButton() {
  // The screen is made transparent and stops blocking taps, but its object stays active.
  if (auto* own = gameObject().GetComponent<engine::CanvasGroup>()) {
    own->SetAlpha(0.0f);
    own->SetBlocksRaycasts(false);
  }
  if (BottomManager::Instance) BottomManager::Instance->ChangeCanvasState(true);
  // Leaving the screen shows the stored selection again, not the last preview.
  InitSkinCanvas();
}

}  // namespace neatly
