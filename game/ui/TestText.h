#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace neatly {

class CountingNumber;

// Developer aid for tuning the counting curves: with --dev, the key T counts the text to targetNum
// over one second.
class TestText : public engine::Behaviour {
 public:
  // The counter to drive; the one on this object when left empty.
  engine::Ref<CountingNumber> counting;
  // Where the count goes.
  int32_t targetNum = 0;

  const char* TypeName() const override { return "TestText"; }
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace neatly
