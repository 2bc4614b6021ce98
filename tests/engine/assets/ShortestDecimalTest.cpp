#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/assets/JsonText.h"
#include "engine/assets/ShortestDecimal.h"

namespace engine {
namespace {

// The standard library's own shortest form, where the library has it: our helper must write the
// same text, so a file saved by one build reads the same in every other.
template <typename F>
std::string StandardText(F value) {
  char buf[512];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// The JSON number text the standard path used to write before our helper took its place.
template <typename F>
std::string StandardJson(F value) {
  std::string digits = StandardText(value);
  size_t e = digits.find('e');
  if (e == std::string::npos) return digits.find('.') == std::string::npos ? digits + ".0" : digits;
  return digits.substr(0, e) + "E" + digits.substr(e + 1);
}

template <typename F>
std::vector<F> EdgeValues() {
  using L = std::numeric_limits<F>;
  std::vector<F> values = {F(0),        F(-0.0),     F(1),       F(-1),    F(0.1),          F(0.3),
                           F(1e-5),     F(1e-4),     F(1e15),    F(1e16),  F(123456792),    F(1e7),
                           F(9.5),      F(100),      F(1e21),    F(1e22),  F(5e-7),         F(0.001),
                           F(2.5e-3),   F(4.35),     L::min(),   L::max(), L::denorm_min(), L::epsilon(),
                           L::lowest(), F(1) / F(3), F(2) / F(3)};
  // Powers of two and ten, where the gaps below and above a value differ.
  for (int k = L::min_exponent - L::digits; k < L::max_exponent; k += 3)
    values.push_back(std::ldexp(F(1), k));
  for (int k = L::min_exponent10; k < L::max_exponent10; ++k) {
    values.push_back(static_cast<F>(std::pow(10.0L, k)));
    values.push_back(std::nextafter(static_cast<F>(std::pow(10.0L, k)), F(0)));
  }
  return values;
}

template <typename F, typename Bits>
void ExpectSameAsStandard(int randomCount) {
  std::vector<F> values = EdgeValues<F>();
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < randomCount; ++i) {
    F v = std::bit_cast<F>(static_cast<Bits>(rng()));
    if (std::isfinite(v)) values.push_back(v);
  }
  // Short decimals such as authored positions, the numbers our files hold most.
  for (int i = -5000; i <= 5000; ++i) values.push_back(static_cast<F>(i / 100.0));
  int mismatches = 0;
  for (F v : values) {
    std::string ours = ShortestDecimal::Format(v);
    if (ours != StandardText(v) && ++mismatches <= 10)
      ADD_FAILURE() << StandardText(v) << " written as " << ours;
    std::string json = sizeof(F) == sizeof(float) ? JsonText::FloatToString(static_cast<float>(v))
                                                  : JsonText::DoubleToString(static_cast<double>(v));
    if (json != StandardJson(v) && ++mismatches <= 10)
      ADD_FAILURE() << StandardJson(v) << " in JSON as " << json;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(ShortestDecimalTest, FloatsMatchTheStandardLibraryText) {
  ExpectSameAsStandard<float, uint32_t>(40000);
}

TEST(ShortestDecimalTest, DoublesMatchTheStandardLibraryText) {
  ExpectSameAsStandard<double, uint64_t>(20000);
}

TEST(ShortestDecimalTest, ReadsBackTheValueWritten) {
  for (double v : {0.1, 1e-300, 123.456, -7.25e12})
    EXPECT_EQ(ShortestDecimal::ParseDouble(ShortestDecimal::Format(v)), v);
}

}  // namespace
}  // namespace engine
