// Helpers: random numbers and arithmetic, dates read in any known culture, localised strings.
#include "game/core/Helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"

namespace neatly {

int Helpers::RandomNumber(int min, int max, int previousResult) {
  // At least two values are needed: with one, equal to previousResult, the redraw loop would never
  // end. For min 0, max 3 and previousResult 1, it redraws until 0 or 2 comes up.
  if (max - min > 1) {
    int result = engine::Random::Range(min, max);
    while (result == previousResult) result = engine::Random::Range(min, max);
    return result;
  }
  engine::Log::Error("Helpers.RandomNumber invalid range " + std::to_string(min) + " to " +
                     std::to_string(max - 1) + " would cause deadlock");
  return min;
}

float Helpers::PosOrNeg(float value) {
  return engine::Random::Range(0, 2) == 0 ? value : -value;
}

engine::Vector2 Helpers::GetRandomPointInsideCollider(const engine::BoxCollider2D& collider) {
  // Half sizes give offsets symmetric about the local origin; TransformPoint then applies the
  // object's pose.
  engine::Vector2 half = collider.size() * 0.5f;
  float x = engine::Random::Range(-half.x, half.x);
  float y = engine::Random::Range(-half.y, half.y);
  return collider.transform().TransformPoint({x, y, 0});
}

float Helpers::AngleBetweenPoints(engine::Vector2 p1, engine::Vector2 p2) {
  return std::atan2(p2.y - p1.y, p2.x - p1.x) * 180.0f / engine::Mathf::PI;
}

float Helpers::SignedAngle(float angle) {
  // 270 becomes -90, while exactly 180 stays 180.
  return angle > 180.0f ? angle - 360.0f : angle;
}

float Helpers::Map(float x, float in_min, float in_max, float out_min, float out_max) {
  // in_min and in_max must differ, since their difference is the divisor. Mapping 5 from 0..10 to
  // 0..100 gives 50.
  return (x - in_min) * (out_max - out_min) / (in_max - in_min) + out_min;
}

bool Helpers::FuzzyEquals(float a, float b, float threshold) {
  if (threshold > 0.0f) return std::fabs(a - b) <= threshold;
  // The tolerance scales with the larger magnitude, about 0.001 near 1000. The tiny floor keeps it
  // above zero, so two zeros pass the strict comparison below.
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < tolerance;
}

DateTime Helpers::DateStringToDateTime(const std::string& dateString, const std::string& stringFormat) {
  const DateTime minDate = DateParser::MinDate();
  DateTime result = DateParser::ParseExact(dateString, stringFormat).value_or(minDate);
  // MinDate doubles as the "not read" marker, so text that really reads as MinDate also falls
  // through to the later passes.
  if (result == minDate)
    result = DateParser::Parse(dateString, DateParser::CurrentCulture()).value_or(minDate);
  if (result != minDate) return result;

  // Every known culture reads the text once; the date most of them agree on wins, the earliest-read on a tie.
  std::vector<std::pair<DateTime, int>> groups;
  for (const DateCulture& culture : DateParser::KnownCultures()) {
    std::optional<DateTime> read = DateParser::Parse(dateString, culture);
    if (!read) continue;
    // The linear search keeps groups in first-read order, which the tie rule depends on.
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == *read; });
    if (it != groups.end())
      it->second++;
    else
      groups.emplace_back(*read, 1);
  }
  // The strict comparison keeps the earlier group on a tie: counts 2, 3, 3 pick the second. With
  // no groups, result stays MinDate.
  int bestCount = 0;
  for (const auto& [date, count] : groups)
    if (count > bestCount) {
      bestCount = count;
      result = date;
    }
  return result;
}

// Taking the strings by value keeps them in the coroutine's own frame, independent of the
// caller's.
engine::Task<std::string> Helpers::GetLocalizedString(std::string table, std::string key) {
  (void)table;
  co_return key;
}

}  // namespace neatly
