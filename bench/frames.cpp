// Start-up and idle frames of the shipped game, run in-process the way `neatly --headless` runs it.
// scripts/profile gives the same three figures as instruction counts (its idle frames are the first 600,
// loading screen included; these are mostly later ones).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/App.h"

namespace {

// Enough frames that they outweigh the run-to-run spread of start-up, and the few milliseconds by which
// a run that ends in its first frame differs from a longer one in what it leaves to do at exit. Most of
// them come after the loading screen's bar has filled, so the figure is the truly idle frame.
constexpr int IDLE_FRAMES = 6000;

// A data folder of its own, gone with it.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "neatly-bench-frames-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
  }
  ~DataFolder() { std::filesystem::remove_all(m_path); }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

// Console lines of the game would drown the benchmark's table.
class QuietLog {
 public:
  QuietLog() : m_key(engine::Log::AddSink([](engine::LogLevel, const std::string&) {})) {}
  ~QuietLog() { engine::Log::RemoveSink(m_key); }

 private:
  int m_key;
};

double RunSeconds(const std::string& dataDir, int frames, int level) {
  engine::AppOptions options;
  options.headless = true;
  options.dataDir = dataDir;
  options.frames = frames;
  options.level = level;
  auto start = std::chrono::steady_clock::now();
  int code = engine::App::Run(options);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (code != 0) std::abort();
  return seconds;
}

// Start-up varies by a few milliseconds from run to run: each side of an idle-frame difference is the
// fastest of a few runs, which noise can only slow down.
constexpr int RUNS_PER_SIDE = 3;
double FastestRunSeconds(const std::string& dataDir, int frames, int level) {
  double best = RunSeconds(dataDir, frames, level);
  for (int i = 1; i < RUNS_PER_SIDE; i++) best = std::min(best, RunSeconds(dataDir, frames, level));
  return best;
}

// Start-up to the first frame on a new player's data folder.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  QuietLog quiet;
  for (auto _ : state) {
    DataFolder folder;
    state.SetIterationTime(RunSeconds(folder.path(), 1, -1));
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// One idle frame: a run of 1 + IDLE_FRAMES frames less a run of one frame, on the same folder.
void IdleFrame(benchmark::State& state, int level, bool returningPlayer) {
  QuietLog quiet;
  DataFolder folder;
  if (returningPlayer) RunSeconds(folder.path(), 1, level);
  for (auto _ : state) {
    double one = FastestRunSeconds(folder.path(), 1, level);
    double many = FastestRunSeconds(folder.path(), 1 + IDLE_FRAMES, level);
    state.SetIterationTime(std::max(0.0, many - one) / IDLE_FRAMES);
  }
}

// The main menu as a returning player sees it (the second run of a data folder).
void BM_IdleMenuFrame(benchmark::State& state) {
  IdleFrame(state, -1, true);
}
BENCHMARK(BM_IdleMenuFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

// Level 3 waiting for the player's first move.
void BM_IdleLevel3Frame(benchmark::State& state) {
  IdleFrame(state, 3, false);
}
BENCHMARK(BM_IdleLevel3Frame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
