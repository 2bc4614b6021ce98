#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Deepest nesting of arrays and objects a file may have. Deeper text is refused before it is parsed,
// so nothing that walks a document recursively (copying, printing, building objects) can run out of
// stack on a hostile file; our deepest real file nests about twenty levels.
constexpr int MAX_JSON_DEPTH = 512;

// The one way files become JSON documents. Parses text into out; on any failure (a syntax error, a
// number too large for a double such as 1e400, nesting deeper than MAX_JSON_DEPTH, anything else
// the library raises) returns false with the reason in error, without the library's tag. out is
// untouched on failure.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);
// The same, keeping member order.
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error);

// The message of an exception the JSON library threw, without its "[json.exception.xxx.nnn] " tag.
std::string JsonErrorText(const std::exception& e);

// A short quote of value for error messages: scalars as written (cut after 60 characters), arrays and
// objects by kind and size, so describing a hostile value never walks it.
std::string JsonExcerpt(const nlohmann::json& value);
// The same for an ordered document.
std::string JsonExcerpt(const nlohmann::ordered_json& value);

}  // namespace engine
