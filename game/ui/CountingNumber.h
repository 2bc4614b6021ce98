#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/ChangeType.h"

namespace engine {
class Text;
}

namespace neatly {

// Counts the number on its text from one value to another over a time, along a curve.
class CountingNumber : public engine::Behaviour {
 public:
  // The curve of every count.
  ChangeType changeType = ChangeType::Linear;
  // The text on its own object, taken when started.
  engine::Ref<engine::Text> mText;
  // Value the next count starts from.
  int32_t startNum = 0;
  // Value shown now.
  int32_t currTime = 0;
  // Value the running count ends on.
  int32_t targetNum = 0;
  // Seconds of the running count.
  float duration = 0.0f;
  // A count runs.
  bool isStartChange = false;
  // Seconds since the count began.
  float time = 0.0f;
  // The running count's curve.
  std::unique_ptr<ChangeTypeBase> changeText;

  const char* TypeName() const override { return "CountingNumber"; }
  void Reflect(engine::FieldVisitor& v) override;

  // Counts from startNum to target over seconds.
  void ChangeTo(int32_t target, float seconds);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace neatly
