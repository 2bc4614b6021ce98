/*
 * Provides the sample records that the JSON tests read and write. Everything, built on BaseRecord,
 * holds fields of many kinds, and its Reflect hands them to a FieldVisitor one by one. The
 * defaults are part of the expected texts in the tests, so a change to a value or to the order of
 * the calls changes those texts too.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Object.h"

namespace engine::test {

// The jump from 1 to 7 shows that the stored number is the enumerator's value and not its
// position.
enum class Fruit { Apple = 0, Pear = 1, Plum = 7 };
// An enum that never got names.
enum class Shade : uint8_t { Light, Dark };

}  // namespace engine::test

// Names must be known before the first field of the enum is reflected.
template <>
struct engine::EnumTraits<engine::test::Fruit> {
  static constexpr EnumEntry<test::Fruit> ENTRIES[] = {
      {test::Fruit::Apple, "Apple"}, {test::Fruit::Pear, "Pear"}, {test::Fruit::Plum, "Plum"}};
};

namespace engine::test {

// Something a reference can point at.
struct Widget : Object {};
// Shares the base class with Widget but is unrelated to it, which makes it a wrong target for a
// Ref<Widget>.
struct Gadget : Object {};

struct Solution {
  std::string solutionId;
  void Reflect(FieldVisitor& v) { v("solutionId", solutionId); }
};

struct LevelRecord {
  std::string levelId;
  // Differs from the 2 in Everything's level, so tests can tell a fresh record from a kept
  // default.
  int32_t numSolutions = 0;
  std::vector<Solution> solutions;
  bool hintUsed = false;
  void Reflect(FieldVisitor& v) {
    v("levelId", levelId);
    v("numSolutions", numSolutions);
    v("solutions", solutions);
    v("hintUsed", hintUsed);
  }
};

struct BaseRecord {
  int32_t baseValue = 1;
  void Reflect(FieldVisitor& v) { v("baseValue", baseValue); }
};

// One field of every kind the visitor knows, base record first.
struct Everything : BaseRecord {
  bool flag = true;
  int32_t count = -3;
  // This is 2^53 + 1, the first whole number a double cannot hold, so a detour through double
  // would change it.
  int64_t big = 9007199254740993;
  // Above 2147483647, so it would not survive being handled as a signed 32-bit value.
  uint32_t mask = 4000000000u;
  float ratio = 0.1f;
  double precise = 0.1;
  std::string text = "say \"hi\"\\\n\t\x01 é";
  Fruit fruit = Fruit::Plum;
  Shade shade = Shade::Dark;
  Vector2 pos{1.5f, -2.0f};
  Vector3 scale{1.0f, 2.0f, 0.25f};
  Quaternion rot;
  Color tint{1.0f, 0.5f, 0.0f, 1.0f};
  LevelRecord level{"Level1", 2, {{"A"}}, true};
  std::vector<int32_t> numbers{1, 2, 3};
  std::vector<LevelRecord> levels;
  std::vector<bool> bits{true, false};
  std::vector<std::vector<float>> grid{{0.5f}, {}};
  std::optional<Solution> missing;
  std::optional<Solution> present = Solution{"x"};
  Ref<Widget> target;

  void Reflect(FieldVisitor& v) {
    // Called first so that baseValue leads the output.
    BaseRecord::Reflect(v);
    v("flag", flag);
    v("count", count);
    v("big", big);
    v("mask", mask);
    v("ratio", ratio);
    v("precise", precise);
    v("text", text);
    v("fruit", fruit);
    v("shade", shade);
    v("pos", pos);
    v("scale", scale);
    v("rot", rot);
    v("tint", tint);
    v("level", level);
    v("numbers", numbers);
    v("levels", levels);
    v("bits", bits);
    v("grid", grid);
    v("missing", missing);
    v("present", present);
    v("target", target);
  }
};

}  // namespace engine::test
