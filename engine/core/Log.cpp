/*
 * Passes each line to every registered sink and then to stderr, unless a capture is alive or the
 * level is below the console level. One lazily built state holds the sinks, the threshold and the
 * capture count. LogCapture is itself a sink: its constructor registers it and raises the count,
 * and its destructor undoes both.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  // Only grows, so a removed sink's key is not handed out again, and the map runs sinks in the
  // order they were added.
  int nextKey = 1;
  // A count instead of a flag, so overlapping captures keep stderr quiet until the last one ends.
  int captures = 0;
  LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
    default:
      return "";
  }
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
  LogState& s = State();
  // Sinks may log themselves or remove sinks; walk a copy.
  auto sinks = s.sinks;
  for (auto& [key, sink] : sinks) sink(level, line);
  if (s.captures == 0 && level >= s.consoleLevel) {
    std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
  }
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  int key = s.nextKey++;
  s.sinks[key] = std::move(sink);
  return key;
}

void Log::RemoveSink(int key) {
  State().sinks.erase(key);
}

void Log::SetConsoleLevel(LogLevel level) {
  State().consoleLevel = level;
}

LogCapture::LogCapture() {
  m_key = Log::AddSink([this](LogLevel level, const std::string& text) { m_lines.push_back({level, text}); });
  State().captures++;
}

LogCapture::~LogCapture() {
  Log::RemoveSink(m_key);
  State().captures--;
}

bool LogCapture::Contains(const std::string& text) const {
  return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
  for (const Line& l : m_lines)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(const std::string& text) const {
  int n = 0;
  for (const Line& l : m_lines)
    if (l.text.find(text) != std::string::npos) n++;
  return n;
}

}  // namespace engine
