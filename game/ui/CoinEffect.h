#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace neatly {

class FlyControl;

// A burst of coins from the effect's centre that then fly one by one to a target (the coin counter).
class CoinEffect : public engine::Behaviour {
 public:
  // Resource path of the template of one coin (carrying a FlyControl).
  std::string Coin;
  // Number of coins.
  int32_t num = 10;
  // Where the coins fly to.
  engine::Ref<engine::Transform> targetPos;
  // Coins still waiting to fly.
  std::vector<engine::Ref<FlyControl>> ts;
  // Run when the last coin has been sent.
  std::function<void()> CurrentEffectCompleteEvent;
  // Authored, not read.
  float time = 1.0f;
  int32_t childnum = 0;

  const char* TypeName() const override { return "CoinEffect"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Plays the effect; callback runs when the last coin starts its final flight.
  void CoinEffectShow(std::function<void()> callback);
  // Creates the coins and bursts them out.
  void StartEffect();
  // Sends the coins to the target one by one, then runs the completion action.
  engine::Coroutine StartEffect1();
};

}  // namespace neatly
