/*
 * Spells numbers and strings as JSON text, and turns parsed values back into the floats and
 * non-finite numbers that were written. The writing half appends to the caller's string: both
 * float widths share one template that adjusts the digits from ShortestDecimal, and strings are
 * escaped and checked as UTF-8. Nothing is kept between calls.
 */
#include "engine/assets/JsonText.h"

#include <cmath>
#include <limits>

#include "engine/assets/ShortestDecimal.h"

namespace engine {

namespace {

// Formats first, then adjusts the spelling: "1" becomes "1.0", "0.1" stays, and "1e-05" becomes
// "1E-05".
template <typename F>
void AppendNumber(std::string& out, F value) {
  if (std::isnan(value)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  const std::string text = ShortestDecimal::Format(value);
  std::string_view digits(text);
  size_t e = digits.find('e');
  if (e == std::string_view::npos) {
    out += digits;
    if (digits.find('.') == std::string_view::npos) out += ".0";
    return;
  }
  // The exponent already comes the exponent with a sign and at least two digits.
  out += digits.substr(0, e);
  out += 'E';
  out += digits.substr(e + 1);
}

// Length of the valid UTF-8 sequence starting at text[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  size_t n;
  // These limits apply to the second byte only; the lead byte narrows them to exclude overlong
  // forms, surrogates and values beyond Unicode. 0xC0 and 0xC1 are never valid leads, as they
  // could only start overlong forms.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no UTF-16 surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Must precede the reads below, which would run past the end on a sequence cut short.
  if (i + n > text.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return n;
}

}  // namespace

void JsonText::AppendFloat(std::string& out, float value) {
  AppendNumber(out, value);
}

void JsonText::AppendDouble(std::string& out, double value) {
  AppendNumber(out, value);
}

std::string JsonText::FloatToString(float value) {
  std::string s;
  AppendFloat(s, value);
  return s;
}

std::string JsonText::DoubleToString(double value) {
  std::string s;
  AppendDouble(s, value);
  return s;
}

void JsonText::AppendString(std::string& out, std::string_view text) {
  static const char HEX[] = "0123456789abcdef";
  out += '"';
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      size_t n = Utf8SequenceLength(text, i);
      if (n == 0) {
        out += "\xEF\xBF\xBD";
        // Skips one byte only, so the next is judged afresh: 0xE2 followed by '(' gives U+FFFD and
        // then '('.
        ++i;
      } else {
        out.append(text.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += HEX[c >> 4];
          out += HEX[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

float JsonText::FloatFromDouble(double parsed) {
  float f = static_cast<float>(parsed);
  if (!std::isfinite(f) || static_cast<double>(f) == parsed) return f;
  // The neighbour on the side where parsed lies, so parsed sits between f and other.
  float other = std::nextafter(
      f, parsed > f ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity());
  if (!std::isfinite(other)) return f;
  // Both floats and their midpoint are exact in a double.
  double mid = (static_cast<double>(f) + static_cast<double>(other)) / 2.0;
  double ulp = std::nextafter(parsed, std::numeric_limits<double>::infinity()) - parsed;
  // Away from the midpoint the plain cast is already right. For 0.1 the distance is about 2e-9,
  // against a double step near 1e-17, so f is returned.
  if (std::fabs(parsed - mid) > 2.0 * ulp) return f;
  // Too close to call: the text was the shortest form of whichever float reads back as this double.
  for (float candidate : {f, other}) {
    if (ShortestDecimal::ParseDouble(ShortestDecimal::Format(candidate)) == parsed) return candidate;
  }
  // Neither float's shortest text gives this double, so ordinary rounding stands.
  return f;
}

// Matches exact spelling and case; any other text leaves value untouched.
bool JsonText::ParseNonFinite(std::string_view text, double& value) {
  if (text == "NaN") {
    value = std::numeric_limits<double>::quiet_NaN();
  } else if (text == "Infinity") {
    value = std::numeric_limits<double>::infinity();
  } else if (text == "-Infinity") {
    value = -std::numeric_limits<double>::infinity();
  } else {
    return false;
  }
  return true;
}

}  // namespace engine
