#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace neatly {

// Operations on lists and vectors that draw from the shared random generator, so a seeded level
// replays its shuffles exactly.
class Extensions {
 public:
  // Reorders the list in place by drawing its elements one by one, uniformly, from a copy.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    std::vector<T> order = Shuffled(list);
    list.clear();
    for (T& item : order) list.push_back(std::move(item));
  }

  // A new list holding the elements in a uniformly drawn order; the argument is left as it was.
  template <typename T>
  static std::vector<T> Shuffled(const std::vector<T>& list) {
    std::vector<T> pool = list;
    std::vector<T> order;
    order.reserve(pool.size());
    while (!pool.empty()) {
      auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(pool.size())));
      order.push_back(std::move(pool[index]));
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return order;
  }

  // The element at a uniformly drawn index; fails with std::out_of_range on an empty list or array.
  template <typename Container>
  static auto& RandomElement(Container& items) {
    if (std::size(items) == 0) throw std::out_of_range("Extensions::RandomElement of an empty list");
    auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(std::size(items))));
    return items[index];
  }

  // Moves every element count places towards the end (negative: towards the front), wrapping round.
  template <typename T>
  static void Rotate(std::vector<T>& list, int count) {
    if (list.empty()) return;
    const auto n = static_cast<int64_t>(list.size());
    int64_t shift = static_cast<int64_t>(count) % n;
    if (shift < 0) shift += n;
    if (shift == 0) return;
    // Moving towards the end by shift is the last shift elements coming first.
    std::vector<T> rotated;
    rotated.reserve(list.size());
    for (int64_t i = 0; i < n; i++)
      rotated.push_back(std::move(list[static_cast<size_t>((i - shift + n) % n)]));
    list = std::move(rotated);
  }

  // A float between range.x and range.y (range.x + (range.y - range.x) * t, t uniform in [0, 1]).
  static float RandomRange(engine::Vector2 range) {
    return range.x + (range.y - range.x) * engine::Random::value();
  }

  // An integer drawn uniformly from [range.first, range.second], both ends included.
  static int32_t RandomRange(std::pair<int32_t, int32_t> range) {
    return engine::Random::Range(range.first, range.second + 1);
  }

  // A point on the segment from vMin to vMax: one uniform t serves both axes.
  static engine::Vector2 RandomBetweenRanges(engine::Vector2 vMin, engine::Vector2 vMax) {
    float t = engine::Random::value();
    return vMin + (vMax - vMin) * t;
  }
};

}  // namespace neatly
