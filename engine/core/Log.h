#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Severity of a console line.
enum class LogLevel { Info, Warning, Error };

// One console for the whole program; lines go to stderr unless a capture is active.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  // Writes an informational line verbatim.
  static void Info(const std::string& line) { Write(LogLevel::Info, line); }
  // Writes a warning line verbatim.
  static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
  // Writes an error line verbatim.
  static void Error(const std::string& line) { Write(LogLevel::Error, line); }
  // Sends a line to every sink (stderr when there is none, or when echo is on).
  static void Write(LogLevel level, const std::string& line);

  // Adds a sink; returns a key for RemoveSink.
  static int AddSink(Sink sink);
  // Removes a sink added by AddSink.
  static void RemoveSink(int key);
  // Lines below this level are dropped from stderr (sinks still get everything).
  static void SetConsoleLevel(LogLevel level);
};

// Captures every line while alive; tests read what the game logged.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Every line captured so far, in order.
  const std::vector<Line>& lines() const { return m_lines; }
  // True when some captured line contains text.
  bool Contains(const std::string& text) const;
  // True when some captured line of the level contains text.
  bool Contains(LogLevel level, const std::string& text) const;
  // How many captured lines contain text.
  int Count(const std::string& text) const;
  // Forgets the captured lines.
  void Clear() { m_lines.clear(); }

 private:
  std::vector<Line> m_lines;
  int m_key;
};

}  // namespace engine
