#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Starts the real app headless with the built-in player on data, from level; its process id.
pid_t StartAutoplay(const TempDir& data, int level, const char* frames = nullptr) {
  std::vector<std::string> args = {NEATLY_APP_PATH,       "--headless", "--autoplay", "--level",
                                   std::to_string(level), "--data-dir", data.path()};
  if (frames) args.insert(args.end(), {"--frames", frames});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  pid_t pid = -1;
  int err = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  return err == 0 ? pid : -1;
}

// What the three files say about the player's progress.
struct Progress {
  std::set<int> solved;    // levels with a solution in save.json
  std::set<int> finished;  // levels with their finished flag in the economy file
  int64_t coins = 0;
  int64_t starts = 0;  // the start count in the preferences
};

// The number of a level id ("Level12" -> 12), or -1.
int LevelNumber(const std::string& id) {
  if (id.rfind("Level", 0) != 0 || id.size() == 5) return -1;
  for (size_t i = 5; i < id.size(); i++)
    if (id[i] < '0' || id[i] > '9') return -1;
  return std::stoi(id.substr(5));
}

// Reads data's files into progress; false with the reason when one exists but does not parse as its record.
bool ReadProgress(const TempDir& data, Progress& progress, std::string& why) {
  auto parse = [&](const char* name, nlohmann::json& out) {
    if (!data.Exists(name)) return true;
    out = nlohmann::json::parse(data.Read(name), nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
      why = std::string(name) + " does not parse: " + data.Read(name);
      return false;
    }
    return true;
  };
  nlohmann::json save = nlohmann::json::object(), economy = nlohmann::json::object(),
                 prefs = nlohmann::json::object();
  if (!parse("save.json", save) || !parse("storageGameData", economy) || !parse("prefs.json", prefs))
    return false;
  try {
    if (save.contains("levelCompletionData"))
      for (const auto& record : save.at("levelCompletionData"))
        if (!record.at("solutions").empty()) progress.solved.insert(LevelNumber(record.at("levelId")));
    if (economy.contains("LevelHasFinished"))
      for (const auto& n : economy.at("LevelHasFinished")) progress.finished.insert(n.get<int>());
    progress.coins = economy.value("coins", int64_t{0});
    if (prefs.contains("EnterGameNum")) progress.starts = prefs.at("EnterGameNum").at("int").get<int64_t>();
  } catch (const nlohmann::json::exception& e) {
    why = std::string("a file does not hold its record: ") + e.what();
    return false;
  }
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    if (entry.path().filename().string().find(".corrupt") != std::string::npos) {
      why = "a file was kept aside as corrupt: " + entry.path().filename().string();
      return false;
    }
  return true;
}

// Every level won pays at least this much.
constexpr int64_t LEAST_REWARD = 80;
// Levels a run may reach before it is killed.
constexpr int LEVELS_PER_RUN = 3;
// Most the kill window stretches on a loaded machine.
constexpr double MAX_STRETCH = 8.0;

// Kills the game (SIGKILL) at random moments over many short runs on one data folder. After each kill the
// three files must parse, agree (each solved level has its finished flag and its coins in the economy file),
// and hold at least the progress of the run before. Each run starts at the first level not yet won, so the
// kills land on first wins, where the files have something to disagree about; once every level is won, the
// next runs start over on a fresh folder. NEATLY_KILL_TRIALS sets the number of runs.
TEST(KillTest, KillsAtRandomMomentsNeverLoseOrSplitProgress) {
  const char* asked = std::getenv("NEATLY_KILL_TRIALS");
  const int trials = asked ? std::atoi(asked) : 30;

  // Two runs to the end tell how long starting up and playing every level take, and how many levels there
  // are.
  Progress last;
  auto timedRun = [&](const char* frames) {
    TempDir data;
    auto begin = Clock::now();
    pid_t pid = StartAutoplay(data, 1, frames);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    EXPECT_TRUE(frames || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "an unkilled run wins every level";
    std::string why;
    if (!frames) {
      EXPECT_TRUE(ReadProgress(data, last, why)) << why;
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin).count();
  };
  const int64_t startUp = timedRun("1");
  const int64_t fullRun = std::max(timedRun(nullptr), startUp + 1);
  const int levels = static_cast<int>(last.solved.size());
  ASSERT_GE(levels, 1);

  std::mt19937 random(std::random_device{}());
  auto data = std::make_unique<TempDir>();
  last = Progress();
  int unparseable = 0, disagreements = 0, progressLost = 0, killedMidRun = 0, folders = 1, wins = 0;
  double stretch = 1.0;
  std::set<int> beyondPlayer;  // levels the built-in player gives up on when a run starts at them
  for (int trial = 0; trial < trials; trial++) {
    // The first level neither won nor known to be beyond the player from a cold start.
    auto next = [&] {
      int level = 1;
      while (level <= levels && (last.solved.count(level) || beyondPlayer.count(level))) level++;
      return level;
    };
    if (next() > levels) {
      data = std::make_unique<TempDir>();
      last = Progress();
      folders++;
    }
    const int level = std::min(next(), levels);
    // From a little before the first frame to the end of the next few levels, so each run is short and the
    // kills spread over every level of the campaign.
    // The timings stretch with the machine's load: runs that won nothing widen the window, wins narrow it.
    const int64_t perLevel = (fullRun - startUp) / levels;
    const int64_t span = perLevel * std::min(levels - level + 1, LEVELS_PER_RUN);
    auto delay = std::chrono::microseconds(
        std::uniform_int_distribution<int64_t>(static_cast<int64_t>(startUp * 0.8 * stretch),
                                               static_cast<int64_t>((startUp + span) * stretch))(random));
    pid_t pid = StartAutoplay(*data, level);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) killedMidRun++;

    Progress now;
    std::string why;
    if (!ReadProgress(*data, now, why)) {
      unparseable++;
      ADD_FAILURE() << "trial " << trial << ": " << why;
      continue;
    }
    std::string split;
    for (int solved : now.solved)
      if (!now.finished.count(solved)) split += " level " + std::to_string(solved) + " has no finished flag;";
    if (now.coins < LEAST_REWARD * static_cast<int64_t>(now.solved.size()))
      split += " " + std::to_string(now.coins) + " coins cannot pay for " +
               std::to_string(now.solved.size()) + " solved levels;";
    if (!split.empty()) {
      disagreements++;
      ADD_FAILURE() << "trial " << trial << ":" << split;
    }
    bool lost = now.coins < last.coins || now.starts < last.starts;
    for (int solved : last.solved) lost = lost || !now.solved.count(solved);
    for (int finished : last.finished) lost = lost || !now.finished.count(finished);
    if (lost) {
      progressLost++;
      ADD_FAILURE() << "trial " << trial << ": progress went backwards";
    }
    int won = static_cast<int>(now.solved.size() - last.solved.size());
    wins += won;
    if (WIFSIGNALED(status)) {
      stretch = won > 0 ? std::max(1.0, stretch * 0.8) : std::min(MAX_STRETCH, stretch * 1.25);
    } else if (!now.solved.count(level)) {
      // The run ended by itself without winning its first level: the player cannot win it started there.
      beyondPlayer.insert(level);
    }
    last = now;
  }
  std::printf(
      "kill test: %d trials on %d folders (%d killed mid-run), %d unparseable, %d disagreements, "
      "%d progress lost; %d wins stored\n",
      trials, folders, killedMidRun, unparseable, disagreements, progressLost, wins);
  for (int level : beyondPlayer) std::printf("kill test: runs started at level %d did not win it\n", level);
}

}  // namespace
