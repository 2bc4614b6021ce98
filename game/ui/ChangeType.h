#pragma once

#include <cstdint>

#include "engine/assets/EnumField.h"

namespace neatly {

// The curve a counting text follows.
enum class ChangeType : int32_t { Linear = 0, Easein = 1, Easeout = 2 };

// A count from startNum to targetNum over duration seconds: the offset from startNum at an elapsed time.
class ChangeTypeBase {
 public:
  ChangeTypeBase(int32_t start, int32_t target, float seconds)
      : startNum(start), targetNum(target), duration(seconds) {}
  virtual ~ChangeTypeBase() = default;
  int32_t startNum;
  int32_t targetNum;
  float duration;
  // Offset from startNum after elapsed seconds, truncated towards zero.
  virtual int32_t ChangeText(float elapsed) const = 0;

 protected:
  // elapsed / duration (1 for a zero duration).
  double Progress(float elapsed) const { return duration > 0.0f ? double(elapsed) / double(duration) : 1.0; }
  // targetNum - startNum.
  double Span() const { return double(targetNum) - double(startNum); }
};

// p × d.
class LinearType : public ChangeTypeBase {
 public:
  using ChangeTypeBase::ChangeTypeBase;
  int32_t ChangeText(float elapsed) const override;
};

// p × p × d: slow start.
class EaseinType : public ChangeTypeBase {
 public:
  using ChangeTypeBase::ChangeTypeBase;
  int32_t ChangeText(float elapsed) const override;
};

// sin(p × π / 2) × d: slow end.
class EaseoutType : public ChangeTypeBase {
 public:
  using ChangeTypeBase::ChangeTypeBase;
  int32_t ChangeText(float elapsed) const override;
};

}  // namespace neatly

template <>
struct engine::EnumTraits<neatly::ChangeType> {
  using T = neatly::ChangeType;
  static constexpr EnumEntry<T> ENTRIES[] = {
      {T::Linear, "Linear"}, {T::Easein, "Easein"}, {T::Easeout, "Easeout"}};
};
