/*
 * Spawns coins from a template, scatters them at once, then sends them to the target in random
 * order before running a callback. CoinEffectShow stores the callback, fills ts through
 * StartEffect and starts the StartEffect1 coroutine, which drains ts. The coins are created first
 * because the coroutine treats an empty list as a finished effect.
 */
#include "game/ui/CoinEffect.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/ui/FlyControl.h"
#include "game/ui/UIServices.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(CoinEffect)

void CoinEffect::Reflect(engine::FieldVisitor& v) {
  engine::Behaviour::Reflect(v);
  v("Coin", Coin);
  v("num", num);
  v("targetPos", targetPos);
  v("time", time);
  v("childnum", childnum);
}

void CoinEffect::CoinEffectShow(std::function<void()> callback) {
  CurrentEffectCompleteEvent = std::move(callback);
  StartEffect();
  StartCoroutine(StartEffect1());
}

void CoinEffect::StartEffect() {
  std::string error;
  auto tpl = Coin.empty() ? nullptr : engine::Resources::LoadTemplate(Coin, error);
  if (!tpl) {
    engine::Log::Error("CoinEffect: Coin template '" + Coin + "' could not be loaded" +
                       (error.empty() ? "" : ": " + error));
    return;
  }
  // One cascade of coins for the whole flight rather than a clink per coin.
  if (num > 0) UIServices::PlaySound("coins");
  // A coin that cannot be created or has no FlyControl is skipped, so ts can end up shorter than
  // num.
  for (int i = 0; i < num; i++) {
    engine::GameObject* coin = engine::Instantiate(*tpl, &transform());
    if (!coin) continue;
    coin->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    coin->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    FlyControl* fly = coin->GetComponent<FlyControl>();
    if (!fly) {
      engine::Log::Error("CoinEffect: " + Coin + " has no FlyControl");
      engine::Destroy(coin);
      continue;
    }
    ts.emplace_back(fly);
    fly->FlyCoinOne();
  }
}

// Each coin costs two waits, 0.1 s and 0.01 s, so ten coins take at least 0.3 + 10 × 0.11 = 1.4 s
// before the callback runs.
engine::Coroutine CoinEffect::StartEffect1() {
  co_await engine::WaitForSeconds{0.3f};
  // An effect with no coins (none authored, or the template failed) still reports that it is over.
  while (!ts.empty()) {
    co_await engine::WaitForSeconds{0.1f};
    int index = engine::Random::Range(0, static_cast<int32_t>(ts.size()));
    co_await engine::WaitForSeconds{0.01f};
    if (index >= static_cast<int>(ts.size())) index = static_cast<int>(ts.size()) - 1;
    if (ts[index] && targetPos) ts[index]->FlyCoinTwo(*targetPos);
    // The entry goes even when its coin is gone or there is no target, so the list shrinks on each
    // pass.
    ts.erase(ts.begin() + index);
    engine::Log::Info(std::to_string(index));
  }
  engine::Log::Info("Finish -------------------->");
  if (CurrentEffectCompleteEvent) CurrentEffectCompleteEvent();
}

}  // namespace neatly
