#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// The real app, started headless without a frame limit; its console goes to "log.txt" in the data folder.
pid_t StartApp(const TempDir& data, std::vector<std::string> args) {
  args.insert(args.begin(), {NEATLY_APP_PATH, "--headless", "--data-dir", data.path()});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string log = data.File("log.txt");
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// Waits up to limit for the process to end; its wait status, or -1 after killing it when it did not.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// Waits until the app's console shows it got as far as text.
bool WaitUntilLogged(const TempDir& data, const std::string& text) {
  for (int i = 0; i < 1500; i++) {
    if (data.Read("log.txt").find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

TEST(StopSignalTest, TermAndIntEndAHeadlessRunCleanlyAfterSaving) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    TempDir data;
    pid_t pid = StartApp(data, {});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntilLogged(data, "Game Saved to:")) << data.Read("log.txt");
    kill(pid, signal);
    int status = WaitFor(pid, 30s);
    ASSERT_NE(status, -1) << "still running 30 s after the signal\n" << data.Read("log.txt");
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, without saving";
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_NE(data.Read("log.txt").find("saving first"), std::string::npos) << data.Read("log.txt");
    EXPECT_TRUE(nlohmann::json::accept(data.Read("prefs.json"))) << "the quit path saved the preferences";
  }
}

TEST(StopSignalTest, TheBuiltInPlayerSaysItWasStoppedAndFailsTheRun) {
  TempDir data;
  pid_t pid = StartApp(data, {"--autoplay", "--level", "1"});
  ASSERT_GT(pid, 0);
  // Three levels take the player a good half second; the signal comes as the first one is set up.
  ASSERT_TRUE(WaitUntilLogged(data, "Initialized Level: Level1")) << data.Read("log.txt");
  kill(pid, SIGTERM);
  int status = WaitFor(pid, 30s);
  ASSERT_NE(status, -1) << data.Read("log.txt");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_NE(data.Read("log.txt").find("autoplay: stopped by signal 15 after"), std::string::npos)
      << data.Read("log.txt");
}

}  // namespace
