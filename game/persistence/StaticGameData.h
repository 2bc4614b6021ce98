#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"

namespace neatly {

struct StorageGameData;

// Background picture or level box.
enum class SkinType : int32_t { SceneBG = 0, LevelBox = 1 };
// How a skin is unlocked.
enum class CostType : int32_t { Ad = 0, Coins = 1, Level = 2 };

// One entry of the skin catalogue. Sprites are named by their asset path under assets/.
struct SkinItemData {
  int32_t m_id = 0;
  SkinType m_type = SkinType::SceneBG;
  CostType m_costType = CostType::Ad;
  std::string m_icon;
  std::string m_BGSkin;
  std::string m_BoxSkin;
  int32_t m_cointsCount = 0;
  int32_t m_adCount = 0;
  int32_t m_levelCount = 0;

  void Reflect(engine::FieldVisitor& v) {
    v("m_id", m_id);
    v("m_type", m_type);
    v("m_costType", m_costType);
    v("m_icon", m_icon);
    v("m_BGSkin", m_BGSkin);
    v("m_BoxSkin", m_BoxSkin);
    v("m_cointsCount", m_cointsCount);
    v("m_adCount", m_adCount);
    v("m_levelCount", m_levelCount);
  }
};

// The authored skin catalogue.
struct StaticGameData {
  std::vector<SkinItemData> bgSkinsDatas;
  std::vector<SkinItemData> boxSkinsDatas;

  void Reflect(engine::FieldVisitor& v) {
    v("bgSkinsDatas", bgSkinsDatas);
    v("boxSkinsDatas", boxSkinsDatas);
  }

  // A separate instance with the same contents, so play never touches the authored catalogue.
  std::unique_ptr<StaticGameData> Copy() const { return std::make_unique<StaticGameData>(*this); }
  // The selected background skin, or nullptr when none is selected (or the id is out of range).
  const SkinItemData* GetCurBgSkinData(const StorageGameData& storage) const;
  // The selected box skin's entry, or nullptr.
  const SkinItemData* GetCurBoxSkinData(const StorageGameData& storage) const;
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::SkinType> {
  static constexpr EnumEntry<neatly::SkinType> ENTRIES[] = {{neatly::SkinType::SceneBG, "SceneBG"},
                                                            {neatly::SkinType::LevelBox, "LevelBox"}};
};
template <>
struct engine::EnumTraits<neatly::CostType> {
  static constexpr EnumEntry<neatly::CostType> ENTRIES[] = {
      {neatly::CostType::Ad, "Ad"}, {neatly::CostType::Coins, "Coins"}, {neatly::CostType::Level, "Level"}};
};
