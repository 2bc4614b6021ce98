/*
 * Wraps the JSON library so that parsing reports failure by return value and message. Both
 * ParseJson overloads share one template, which scans the raw text for depth before the parser
 * sees it; the excerpt overloads share another.
 */
#include "engine/assets/JsonParse.h"

namespace engine {

namespace {

constexpr size_t EXCERPT_LIMIT = 60;

// Where text first nests deeper than MAX_JSON_DEPTH, or npos. Brackets inside strings do not count;
// text that is not JSON at all is left for the parser to describe.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string.
      if (c == '\\')
        i++;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The 512th open bracket passes; the 513th is the position returned.
      if (++depth > MAX_JSON_DEPTH) return i;
    } else if (c == ']' || c == '}') {
      depth--;
    }
  }
  return std::string_view::npos;
}

template <typename Json>
bool Parse(std::string_view text, Json& out, std::string& error) {
  if (size_t at = TooDeepAt(text); at != std::string_view::npos) {
    error = "arrays and objects nest deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels at byte " +
            std::to_string(at);
    return false;
  }
  try {
    // A throw from parse comes before the assignment, which is why out keeps its old value.
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const std::exception& e) {
    error = JsonErrorText(e);
    return false;
  }
}

template <typename Json>
std::string Excerpt(const Json& value) {
  if (value.is_object()) return "an object of " + std::to_string(value.size()) + " members";
  if (value.is_array()) return "an array of " + std::to_string(value.size()) + " elements";
  // By default dump throws on invalid UTF-8; replacing the bad bytes lets the message be built.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > EXCERPT_LIMIT) text = text.substr(0, EXCERPT_LIMIT) + "...";
  return text;
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
  return Parse(text, out, error);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
  return Parse(text, out, error);
}

std::string JsonErrorText(const std::exception& e) {
  std::string message = e.what();
  // Turns "[json.exception.type_error.302] type must be string" into "type must be string"; other
  // messages pass through whole.
  if (message.rfind("[json.exception.", 0) == 0) {
    size_t tag = message.find("] ");
    if (tag != std::string::npos) return message.substr(tag + 2);
  }
  return message;
}

std::string JsonExcerpt(const nlohmann::json& value) {
  return Excerpt(value);
}

std::string JsonExcerpt(const nlohmann::ordered_json& value) {
  return Excerpt(value);
}

}  // namespace engine
