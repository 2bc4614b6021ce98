/*
 * Keeps the last stop signal in one process-wide flag, written by the handler and polled through
 * Received().
 */
#include "engine/platform/StopSignals.h"

#include <csignal>

namespace engine {

namespace {

volatile std::sig_atomic_t g_received = 0;
struct sigaction g_previousTerm;
struct sigaction g_previousInt;

// Only stores a flag, since a handler may interrupt code at almost any point and must not lock or
// allocate.
void OnStopSignal(int signal) {
  g_received = signal;
}

}  // namespace

StopSignals::StopSignals() {
  g_received = 0;
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // One-shot: the default action is back for a second signal.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGTERM, &action, &g_previousTerm);
  sigaction(SIGINT, &action, &g_previousInt);
}

StopSignals::~StopSignals() {
  sigaction(SIGTERM, &g_previousTerm, nullptr);
  sigaction(SIGINT, &g_previousInt, nullptr);
}

int StopSignals::Received() {
  return g_received;
}

}  // namespace engine
