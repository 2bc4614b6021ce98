// Input scripts (--input FILE): what loads must write back as the same script.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "fuzz/FuzzCheck.h"

// Parses the input as JSON, builds a script from it, and checks that the script's own JSON loads
// without errors and yields equal JSON again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  nlohmann::json document;
  std::string error;
  if (!engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), document, error))
    return 0;
  // Errors of this first load are not checked: fuzzed entries may be bad, and the script's own
  // output is what has to load cleanly.
  auto script = engine::ScriptedInput::FromJson(document, "fuzz.json");
  FuzzCheck(script != nullptr, "no script built");
  const nlohmann::json written = script->ToJson();
  auto again = engine::ScriptedInput::FromJson(written, "written.json");
  FuzzCheck(again->errors().empty(), "the written script has errors: " + written.dump());
  FuzzCheck(again->ToJson() == written, "the script changes when read back: " + written.dump());
  return 0;
}
