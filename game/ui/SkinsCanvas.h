#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/persistence/StaticGameData.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace neatly {

class SkinItem;

// The skins screen: the background and box catalogues in two tabs, a preview of the skin tapped, and the
// coin counter.
class SkinsCanvas : public engine::Behaviour {
 public:
  // The first skins screen created.
  static inline engine::Ref<SkinsCanvas> Instance;

  engine::Ref<engine::Text> m_coinsTex;
  // Background preview.
  engine::Ref<engine::Image> m_sceneBG;
  // Not used by the code.
  engine::Ref<engine::Image> m_levelBox;
  // Resource paths of the list item templates.
  std::string m_skinBgItemPrefab;
  std::string m_skinBoxItemPrefab;
  // The two lists and their tabs' canvas groups.
  engine::Ref<engine::Transform> m_BgContent;
  engine::Ref<engine::Transform> m_BoxContent;
  engine::Ref<engine::CanvasGroup> m_BgCanvas;
  engine::Ref<engine::CanvasGroup> m_BoxCanvas;
  // Tab icons off and on.
  engine::Ref<engine::GameObject> m_BgNormalIcon;
  engine::Ref<engine::GameObject> m_BgHightIcon;
  engine::Ref<engine::GameObject> m_BoxNormalIcon;
  engine::Ref<engine::GameObject> m_BoxHightIcon;
  // One preview object per box look; box skin id 1000 + i shows object i.
  std::vector<engine::Ref<engine::GameObject>> boxObjectsArray;
  // The tab buttons and the back button (each optional).
  engine::Ref<engine::Button> m_bgTabButton;
  engine::Ref<engine::Button> m_boxTabButton;
  engine::Ref<engine::Button> m_backButton;
  // The entries of the current selections.
  std::optional<SkinItemData> m_curBgSkinData;
  std::optional<SkinItemData> m_curBoxSkinData;
  // The items created in each tab.
  std::vector<engine::Ref<SkinItem>> BgSkinList;
  std::vector<engine::Ref<SkinItem>> BgBoxList;
  // The lists have been created.
  bool isFinishInit = false;

  const char* TypeName() const override { return "SkinsCanvas"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Shows the current selections and counters; creates the lists the first time.
  void InitSkinCanvas();
  // Shows the background tab.
  void OnClickBgSkinButton();
  // Shows the box tab.
  void OnClickBoxSkinButton();
  // Previews an entry.
  void SetCenter(const SkinItemData& entry);
  // Clears the selected mark of every other background item.
  void OnRefreshBGItem(SkinItem* item);
  // Clears the selected mark of every other box item.
  void OnRefreshBoxItem(SkinItem* item);
  // Shows the coin total here and in the menu.
  void OnRefreshUI();
  // Hides the screen and shows the bottom bar again.
  void OnBackButton();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowBox(int32_t boxId);
  void CreateItems(const std::string& prefab, engine::Transform* content,
                   const std::vector<SkinItemData>& entries, std::vector<engine::Ref<SkinItem>>& list);
};

}  // namespace neatly
