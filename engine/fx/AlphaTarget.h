#pragma once

#include <functional>

namespace engine {

class GameObject;

// A float an animation's alpha track drives: read and write through two small functions.
struct AlphaTarget {
  // Reads the current alpha.
  std::function<float()> get;
  // Writes a new alpha.
  std::function<void(float)> set;
  // True when it can be written.
  explicit operator bool() const { return static_cast<bool>(set); }
};

// Finds what "alpha" means on an object: a canvas group's alpha, a sprite renderer's or a UI graphic's
// colour alpha. Modules with other fadeable components add their own finder.
class AlphaTargets {
 public:
  // Fills target when the object has something this finder fades; false otherwise.
  using Finder = std::function<bool(GameObject& object, AlphaTarget& target)>;
  // Adds a finder; lower priority is asked first (built-in: canvas group 0, sprite renderer 10, graphic 20).
  static void Register(int priority, Finder finder);
  // The alpha of object as the first finder that knows it sees it; false when none does.
  static bool Find(GameObject& object, AlphaTarget& target);
};

}  // namespace engine
