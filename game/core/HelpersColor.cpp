// Helpers: colours from hex codes and the names our text markup knows.
#include <cctype>

#include "engine/assets/AuthoredReader.h"
#include "game/core/Helpers.h"

namespace neatly {

namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for anything else, so a caller has to test
// the sign before using the value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  const char* name;
  engine::Color color;
};

// Scales a byte to the 0 to 1 range of a colour channel, so 0xA0 (160) becomes about 0.627. It is
// constexpr because the constexpr table below calls it.
constexpr float C(int byte) {
  return static_cast<float>(byte) / 255.0f;
}

// The colour names the markup of our console and texts understands.
constexpr NamedColor NAMED_COLORS[] = {
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, C(0xA0), 1}},
    {"lightblue", {C(0xAD), C(0xD8), C(0xE6), 1}},
    {"purple", {C(0x80), 0, C(0x80), 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {C(0xC0), C(0xC0), C(0xC0), 1}},
    {"grey", {C(0x80), C(0x80), C(0x80), 1}},
    {"gray", {C(0x80), C(0x80), C(0x80), 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, C(0xA5), 0, 1}},
    {"brown", {C(0xA5), C(0x2A), C(0x2A), 1}},
    {"maroon", {C(0x80), 0, 0, 1}},
    {"green", {0, C(0x80), 0, 1}},
    {"olive", {C(0x80), C(0x80), 0, 1}},
    {"navy", {0, 0, C(0x80), 1}},
    {"teal", {0, C(0x80), C(0x80), 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
};

}  // namespace

// A leading '#' commits the text to the hex forms: a wrong length or a bad digit gives clear and
// never falls back to the names. Other text, empty text included, is looked up as a name in any
// letter case, and an unknown name gives clear too.
engine::Color Helpers::HexToColor(const std::string& text) {
  if (!text.empty() && text[0] == '#') {
    const size_t digits = text.size() - 1;
    if (digits == 6 || digits == 8) {
      engine::Color c;
      if (engine::ParseHexColor(text, c)) return c;
      return engine::Color::clear();
    }
    if (digits == 3 || digits == 4) {
      // Short forms: each digit stands for itself twice ("#f80" is "#ff8800").
      float v[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < digits; i++) {
        int d = HexDigit(text[1 + i]);
        if (d < 0) return engine::Color::clear();
        // Multiplying by 17 doubles the digit, since 0x88 is 8 * 16 + 8 = 136. With three digits
        // v[3] keeps its starting 1, so the colour is opaque.
        v[i] = static_cast<float>(d * 17) / 255.0f;
      }
      return {v[0], v[1], v[2], v[3]};
    }
    return engine::Color::clear();
  }
  std::string lower(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char can hold for non-ASCII text.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const NamedColor& named : NAMED_COLORS)
    if (lower == named.name) return named.color;
  return engine::Color::clear();
}

}  // namespace neatly
