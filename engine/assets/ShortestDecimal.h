#pragma once

#include <string>

namespace engine {

// The shortest decimal text that reads back to the identical finite value, in the plain form of
// std::to_chars(first, last, value): of equally short digit strings the closest; positional or
// exponent form, whichever is shorter (positional on a tie); "1e-05", "1.5e+300", "0.001", "123456792".
// Ours, because not every standard library our builds use has floating-point to_chars yet; every
// build writes numbers through it, so files come out byte for byte the same everywhere.
class ShortestDecimal {
 public:
  static std::string Format(float value);
  static std::string Format(double value);
  // The value text stands for, read as a double ("C" rules, whatever the locale).
  static double ParseDouble(const std::string& text);
};

}  // namespace engine
