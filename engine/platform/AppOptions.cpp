/*
 * Fills an AppOptions from the command line in one left-to-right pass and holds the usage text.
 * Parse matches each argument by its exact name, fetches a following value through one local
 * helper, checks it and writes it straight into the caller's struct. The first bad argument ends
 * the pass with a message, and options read before it stay set. When an option is repeated, the
 * last one wins.
 */
#include "engine/platform/AppOptions.h"

#include <charconv>
#include <cstring>

namespace engine {

namespace {
// from_chars stops at the first character that is no digit, so ptr == end is what refuses "12x".
// Empty text, a leading space or plus sign, and a number too big for int give an error code. "-5"
// passes, so callers check the range.
bool ParseInt(const char* text, int& out) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

const char* AppOptions::Usage() {
  return "usage: neatly [--data-dir DIR] [--headless] [--frames N] [--scene NAME] [--level N] [--input "
         "FILE]\n"
         "              [--screenshot FILE] [--ads test|web|none] [--autoplay] [--window WxH] [--dev]\n"
         "              [--fixed-step]\n"
         "       neatly --check-levels [DIR]\n"
         "       neatly --headless --autoplay --render-level-pictures DIR";
}

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& o, std::string& error) {
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    // Steps the loop's own i, so the value is not read again as an option. It takes whatever comes
    // next: "--scene --dev" asks for a scene named "--dev".
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--dev") {
      o.dev = true;
    } else if (arg == "--fixed-step") {
      o.fixedStep = true;
    } else if (arg == "--check-levels") {
      o.checkLevels = true;
      // The folder is optional: the next argument is it unless it is another option.
      if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) o.checkLevelsDir = argv[++i];
    } else if (arg == "--render-level-pictures") {
      if (!value(v)) return false;
      o.levelPicturesDir = v;
    } else if (arg == "--data-dir") {
      if (!value(v)) return false;
      // An empty name would quietly fall back to the default folder and play on the player's real saves.
      if (!*v) {
        error = "--data-dir: the folder name is empty";
        return false;
      }
      o.dataDir = v;
    } else if (arg == "--scene") {
      if (!value(v)) return false;
      o.scene = v;
    } else if (arg == "--input") {
      if (!value(v)) return false;
      o.inputFile = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      o.screenshot = v;
    } else if (arg == "--frames" || arg == "--level") {
      if (!value(v)) return false;
      int n = 0;
      // --frames takes 0 and up, --level 1 and up, so the -1 that means "not given" cannot be
      // typed.
      if (!ParseInt(v, n) || n < (arg == "--frames" ? 0 : 1)) {
        error = arg + ": '" + v + "' is not a valid number";
        return false;
      }
      (arg == "--frames" ? o.frames : o.level) = n;
    } else if (arg == "--ads") {
      if (!value(v)) return false;
      if (std::strcmp(v, "test") != 0 && std::strcmp(v, "web") != 0 && std::strcmp(v, "none") != 0) {
        error = std::string("--ads: '") + v + "' is none of test, web and none";
        return false;
      }
      o.ads = v;
    } else if (arg == "--window") {
      if (!value(v)) return false;
      std::string s = v;
      size_t x = s.find('x');
      int w = 0, h = 0;
      // "800x600" splits into "800" and "600"; "800x600x2" leaves "600x2", which ParseInt refuses.
      // Without the npos test "800" would pass as 800x800, because npos + 1 wraps to 0.
      if (x == std::string::npos || !ParseInt(s.substr(0, x).c_str(), w) ||
          !ParseInt(s.substr(x + 1).c_str(), h) || w < 64 || h < 64) {
        error = "--window: '" + s + "' is not WIDTHxHEIGHT (at least 64x64)";
        return false;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  return true;
}

}  // namespace engine
