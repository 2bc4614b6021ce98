#include "engine/assets/ShortestDecimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

// Significant digits and the decimal exponent of the first one: value = 0.d1d2d3... * 10^(exponent + 1).
struct Digits {
  std::string digits;  // no leading or trailing zeros (a lone "0" for zero)
  int exponent = 0;
};

// The value rounded to precision significant digits, as printf rounds: exactly, ties to even.
Digits RoundTo(double value, int precision) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
  std::string_view text(buf);
  size_t e = text.find('e');
  Digits d;
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  d.exponent = std::atoi(buf + e + 1);
  return d;
}

std::string ScientificText(const Digits& d, bool negative) {
  std::string out = negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += '.';
    out.append(d.digits, 1);
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + exp;
}

// Adds one unit in the last place of the digit string (carrying into a new leading digit).
Digits Step(Digits d, int direction) {
  std::string& s = d.digits;
  if (direction > 0) {
    size_t i = s.size();
    while (i > 0 && s[i - 1] == '9') s[--i] = '0';
    if (i == 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      d.exponent++;
    } else {
      s[i - 1]++;
    }
  } else {
    size_t i = s.size();
    while (i > 0 && s[i - 1] == '0') s[--i] = '9';
    if (i == 0) return d;  // cannot happen for a nonzero leading digit
    s[i - 1]--;
    if (s[0] == '0') {  // 1000 - 1 = 0999: one digit fewer, keep the count with a trailing 9
      s.erase(s.begin());
      s.push_back('9');
      d.exponent--;
    }
  }
  return d;
}

template <typename F>
bool ReadsBack(const Digits& d, F value) {
  std::string text = ScientificText(d, std::signbit(value));
  if constexpr (sizeof(F) == sizeof(float)) {
    return std::strtof(text.c_str(), nullptr) == value;
  } else {
    return std::strtod(text.c_str(), nullptr) == value;
  }
}

void TrimZeros(Digits& d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

template <typename F>
std::string FormatShortest(F value) {
  const bool negative = std::signbit(value);
  if (value == 0) return negative ? "-0" : "0";
  constexpr int maxDigits = sizeof(F) == sizeof(float) ? 9 : 17;
  Digits best;
  for (int precision = 1; precision <= maxDigits; ++precision) {
    Digits closest = RoundTo(value, precision);
    if (ReadsBack(closest, value)) {
      best = closest;
      break;
    }
    // Next to a power of two the gap below is half the gap above, so a neighbour of the closest
    // digit string may still read back where the closest does not.
    Digits up = Step(closest, +1), down = Step(closest, -1);
    bool upOk = ReadsBack(up, value), downOk = ReadsBack(down, value);
    if (upOk || downOk) {
      best = upOk ? up : down;
      break;
    }
  }
  TrimZeros(best);

  const int p = static_cast<int>(best.digits.size());
  const int x = best.exponent;
  const int sciLength = p + (p > 1 ? 1 : 0) + 2 + (std::abs(x) >= 100 ? 3 : 2);
  int fixedLength;
  if (x >= p - 1) {
    fixedLength = x + 1;
  } else if (x >= 0) {
    fixedLength = p + 1;
  } else {
    fixedLength = 1 - x + p;
  }
  if (sciLength < fixedLength) return ScientificText(best, negative);

  std::string out = negative ? "-" : "";
  if (x >= p - 1) {
    // A whole number: written exactly, as printf("%.0f") does, not as the digits padded with zeros.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(value)));
    out += buf;
  } else if (x >= 0) {
    out.append(best.digits, 0, static_cast<size_t>(x + 1));
    out += '.';
    out.append(best.digits, static_cast<size_t>(x + 1));
  } else {
    out += "0.";
    out.append(static_cast<size_t>(-x - 1), '0');
    out += best.digits;
  }
  return out;
}

}  // namespace

std::string ShortestDecimal::Format(float value) {
  return FormatShortest(value);
}

std::string ShortestDecimal::Format(double value) {
  return FormatShortest(value);
}

double ShortestDecimal::ParseDouble(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace engine
