#pragma once

#include <string>
#include <string_view>

namespace engine {

// Low-level pieces of the JSON text our files use, shared by every writer so numbers and strings
// look the same in save files, preferences and templates.
//
// Number form: the shortest decimal that reads back to the identical value (ShortestDecimal;
// of equally short ones, the closest), with at least one fractional digit in positional form: "0.0",
// "1.0", "0.1", "123456792.0". When the exponent form is shorter it is kept, written with an
// upper-case "E", an explicit sign and at least two exponent digits: "1E-05", "3.4028235E+38",
// "1E-45"; its mantissa carries no forced fraction. Not-a-number and infinities have no JSON
// number, so they are written as the strings "NaN", "Infinity" and "-Infinity", which the readers
// accept back.
class JsonText {
 public:
  // Appends value in the number form above, read back exactly as a 32-bit float.
  static void AppendFloat(std::string& out, float value);
  // Appends value in the number form above, read back exactly as a 64-bit double.
  static void AppendDouble(std::string& out, double value);
  // Appends text as a quoted JSON string: quote, backslash and control characters escaped, UTF-8
  // passed through; bytes that are not valid UTF-8 become U+FFFD so the file always parses.
  static void AppendString(std::string& out, std::string_view text);

  // The number form of value as its own string.
  static std::string FloatToString(float value);
  // The number form of value as its own string.
  static std::string DoubleToString(double value);

  // The float that a JSON number stands for, from the double the JSON parser made of it. Rounding
  // through a double can land one step off when the decimal sits next to the midpoint of two
  // floats; for any text written by AppendFloat the result is the float that was written.
  static float FloatFromDouble(double parsed);
  // Reads one of the non-finite spellings above; false when text is none of them.
  static bool ParseNonFinite(std::string_view text, double& value);
};

}  // namespace engine
