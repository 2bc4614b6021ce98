#pragma once

#include <string>
#include <string_view>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"

// Reads text as a record the way the game reads its data files; what is accepted must be written back to
// text that reads as the same record (the written text is a fixed point).
template <typename Record>
void RecordRoundTrip(const char* kind, const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Record record;
  std::string error;
  if (engine::FromJson(text, record, error) != engine::JsonReadResult::Ok) return;
  const std::string written = engine::ToJson(record);
  Record again;
  FuzzCheck(engine::FromJson(written, again, error) == engine::JsonReadResult::Ok,
            std::string(kind) + " as written does not read back: " + error + "\n" + written);
  const std::string rewritten = engine::ToJson(again);
  FuzzCheck(rewritten == written,
            std::string(kind) + " changes when read back:\n" + written + "\n" + rewritten);
}
