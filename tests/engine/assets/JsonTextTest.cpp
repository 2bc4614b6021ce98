/*
 * Checks the text form of numbers and strings in JSON. Records with a single field named "v" go
 * through ToJson and FromJson, so the whole output can be compared and the value read back from
 * it. Floats are compared by their bits, doubles by value, and non-finite numbers as the named
 * strings that stand for them. Strings go straight to JsonText::AppendString, and nlohmann's
 * parser then confirms that the result is valid JSON.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/JsonWriter.h"

namespace engine {
namespace {

struct OneFloat {
  float value = 0.0f;
  void Reflect(FieldVisitor& v) { v("v", value); }
};

struct OneDouble {
  double value = 0.0;
  void Reflect(FieldVisitor& v) { v("v", value); }
};

struct FloatCase {
  float value;
  const char* text;
};

class FloatFormTest : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormTest, IsShortestWithAFractionDigitAndReadsBackBitForBit) {
  std::string json = ToJson(OneFloat{GetParam().value});
  EXPECT_EQ(json, std::string("{\"v\":") + GetParam().text + "}");

  // Starts from a value that is not in the table, so a read that leaves the field untouched fails
  // even in the 0.0 case.
  OneFloat back{12345.0f};
  std::string error;
  ASSERT_EQ(FromJson(json, back, error), JsonReadResult::Ok) << error;
  // Comparing bits tells -0.0 from 0.0, which == treats as equal.
  EXPECT_EQ(std::bit_cast<uint32_t>(back.value), std::bit_cast<uint32_t>(GetParam().value)) << json;
}

// Floats near 123456789 are 8 apart, so that literal is stored as 123456792 and written so. The
// exponent form appears where it is shorter: 1E+08 replaces 100000000.0, while 16777216.0 stays
// plain because 1.6777216E+07 would be longer.
INSTANTIATE_TEST_SUITE_P(Table, FloatFormTest,
                         testing::Values(FloatCase{0.0f, "0.0"}, FloatCase{-0.0f, "-0.0"},
                                         FloatCase{1.0f, "1.0"}, FloatCase{0.1f, "0.1"},
                                         FloatCase{1.0f / 3.0f, "0.33333334"}, FloatCase{1e-5f, "1E-05"},
                                         FloatCase{123456789.0f, "123456792.0"}, FloatCase{-2.5f, "-2.5"},
                                         FloatCase{FLT_MAX, "3.4028235E+38"},
                                         FloatCase{FLT_TRUE_MIN, "1E-45"},
                                         FloatCase{FLT_MIN, "1.1754944E-38"}, FloatCase{1e8f, "1E+08"},
                                         FloatCase{16777216.0f, "16777216.0"},
                                         // Read through a double, this one would land one step off.
                                         FloatCase{7.038531e-26f, "7.038531E-26"}));

TEST(JsonTextTest, DoublesUseTheSameFormAndReadBackExactly) {
  // The last literal is 2^53 + 1, which a double cannot hold. It rounds to the even neighbour,
  // hence the 2 at the end of the expected text.
  const std::pair<double, const char*> cases[] = {
      {0.0, "0.0"},      {1.0, "1.0"},
      {0.1, "0.1"},      {1.0 / 3.0, "0.3333333333333333"},
      {1e300, "1E+300"}, {DBL_TRUE_MIN, "5E-324"},
      {-1e-7, "-1E-07"}, {9007199254740993.0, "9007199254740992.0"}};
  for (auto [value, text] : cases) {
    std::string json = ToJson(OneDouble{value});
    EXPECT_EQ(json, std::string("{\"v\":") + text + "}");
    OneDouble back;
    std::string error;
    ASSERT_EQ(FromJson(json, back, error), JsonReadResult::Ok) << error;
    EXPECT_EQ(back.value, value) << json;
  }
}

TEST(JsonTextTest, NonFiniteNumbersTravelAsNamedStrings) {
  const std::pair<float, const char*> cases[] = {
      {NAN, "\"NaN\""}, {INFINITY, "\"Infinity\""}, {-INFINITY, "\"-Infinity\""}};
  for (auto [value, text] : cases) {
    std::string json = ToJson(OneFloat{value});
    EXPECT_EQ(json, std::string("{\"v\":") + text + "}");
    OneFloat back;
    std::string error;
    ASSERT_EQ(FromJson(json, back, error), JsonReadResult::Ok) << error;
    EXPECT_EQ(std::isnan(back.value), std::isnan(value));
    // NaN is unequal even to itself, so the isnan check above has to stand in for the comparison.
    if (!std::isnan(value)) {
      EXPECT_EQ(back.value, value);
    }
  }
}

TEST(JsonTextTest, StringsEscapeOnlyWhatJsonNeeds) {
  // The explicit length of 3 keeps the zero byte, which would otherwise end the string early.
  // Among the broken sequences, C0 80 is an overlong zero, ED A0 80 encodes a surrogate and F4 90
  // 80 80 lies above U+10FFFF. Their bytes are replaced one by one, so these give 2, 3 and 4
  // replacement characters.
  const std::pair<std::string, std::string> cases[] = {
      {"plain /<>&'", R"("plain /<>&'")"},
      {"q\"b\\", R"("q\"b\\")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x01\x1f\x00", 3), R"("\u0001\u001f\u0000")"},
      {"\x7f é 漢 😀", "\"\x7f é 漢 😀\""},
      // Broken UTF-8 becomes U+FFFD, one per bad byte, so the file always parses.
      {"a\xff"
       "b",
       "\"a\xEF\xBF\xBD"
       "b\""},
      {"\xC3", "\"\xEF\xBF\xBD\""},
      {"\xC0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const auto& [text, expected] : cases) {
    std::string out;
    JsonText::AppendString(out, text);
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(nlohmann::json::accept(out)) << out;
  }
}

}  // namespace
}  // namespace engine
