/*
 * Times both directions of save persistence on one synthetic record. MakeRecord builds the data;
 * one benchmark hands it to a SaveSystem pointed at a temporary folder and saves it repeatedly,
 * the other turns it into JSON text once and parses that text repeatedly.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveSystem.h"

namespace {

neatly::SaveData MakeRecord() {
  neatly::SaveData data;
  for (int i = 0; i < 100; i++) {
    neatly::LevelCompletionData record;
    record.levelId = "Level" + std::to_string(i + 1);
    record.numSolutions = 3;
    record.solutions = {{"Cups:Left|Plates:Right"}, {"Cups:Right|Plates:Left"}};
    // True for i = 0, 3, ... 99, so 34 of the 100 records carry the flag and both values occur in
    // the text.
    record.hintUsed = i % 3 == 0;
    data.levelCompletionData.push_back(record);
  }
  data.lastLevelPlayed = "Level100";
  return data;
}

// Serialise and write "save.json" with 100 completion records, as SaveGame does.
void BM_SaveGame100Records(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "neatly-bench-save").string();
  std::filesystem::create_directories(dir);
  // The path is set before the first save, so the output lands in the temporary folder that is
  // removed after the loop.
  engine::DataFolder::SetPersistentDataPath(dir);
  neatly::SaveSystem system;
  system.data = std::make_unique<neatly::SaveData>(MakeRecord());
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  for (auto _ : state) benchmark::DoNotOptimize(system.SaveGame());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveGame100Records)->Unit(benchmark::kMicrosecond);

// Parse the text of "save.json" with 100 completion records into a record.
void BM_LoadSave100Records(benchmark::State& state) {
  std::string text = engine::ToJson(MakeRecord());
  for (auto _ : state) {
    // A fresh target per iteration keeps one parse's records out of the next; its construction and
    // destruction are part of the measured time.
    neatly::SaveData data;
    std::string error;
    benchmark::DoNotOptimize(engine::FromJson(text, data, error));
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSave100Records)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
