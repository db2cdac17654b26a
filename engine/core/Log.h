#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string tag;  // subsystem that wrote it ("core", "physics", "http", ...); empty for game lines
  std::string message;
};

// The one log of the process. Sinks receive every line; the default sink writes to stderr.
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, {}, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, {}, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, {}, message); }

  static void Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, tag, message); }
  static void Warning(std::string_view tag, std::string_view message) {
    Write(LogLevel::Warning, tag, message);
  }
  static void Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, tag, message); }

  static void Write(LogLevel level, std::string_view tag, std::string_view message);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Turns the stderr sink on or off (tools that print their own output turn it off).
  static void SetConsoleEnabled(bool enabled);
  static void SetMinimumConsoleLevel(LogLevel level);

  static std::string Format(const LogLine& line);
};

// Collects every line written while it lives; tests read and assert on them.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
  int _sinkId;
};

}  // namespace engine
