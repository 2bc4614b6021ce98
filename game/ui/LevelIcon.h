#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/services/BaseReward.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace neatly {

class LevelInterface;

// One level of the level list: its picture, name, lock and completed mark. A locked level opens the
// unlock-level panel, which offers a rewarded video.
class LevelIcon : public BaseReward {
 public:
  // Authored pieces of the icon.
  engine::Ref<engine::Image> m_icon;
  engine::Ref<engine::Button> selfButton;
  engine::Ref<engine::Text> m_name;
  engine::Ref<engine::Image> m_bgImage;
  engine::Ref<engine::GameObject> m_unlockObject;
  engine::Ref<engine::GameObject> m_finishIcon;
  // The level it stands for.
  engine::Ref<LevelInterface> m_levelInterface;
  // The level can be entered.
  bool isUnlocked = false;

  const char* TypeName() const override { return "LevelIcon"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Stores the level and shows its state.
  void Init(LevelInterface* levelInterface);
  // Shows the lock, completed mark, name, picture and colour of the level.
  void SetCurrentState();
  // Enters an unlocked level; offers a video for a locked one.
  void OnClickSelfButton();
  // Starts the level and enters the in-game screen once it has loaded.
  engine::Task<> EnterLevel();
  void RewardVideoCompleted(RewardType type) override;

 protected:
  void Start() override;
};

}  // namespace neatly
