/*
 * Sends each log line to stderr and to the registered sinks, all through Log::Write and one shared
 * state. LogCapture is such a sink: it registers itself on construction, stores the lines it
 * receives and unregisters on destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  // Ordered by id, and ids only grow, so sinks run in the order they were added.
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool console = true;
  LogLevel minimumConsole = LogLevel::Info;
  bool writing = false;  // a sink that logs must not recurse forever
};

// Built on first use, so logging also works during static initialization of other files.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "I";
    case LogLevel::Warning:
      return "W";
    case LogLevel::Error:
      return "E";
  }
  return "?";
}

}  // namespace

// Gives "[E][core] text" for a tagged error and "[I] text" for an untagged info line.
std::string Log::Format(const LogLine& line) {
  std::string text = "[";
  text += LevelName(line.level);
  text += "]";
  if (!line.tag.empty()) {
    text += "[" + line.tag + "]";
  }
  text += " ";
  text += line.message;
  return text;
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
  LogState& state = State();
  // A line written from inside a sink is dropped, not queued.
  if (state.writing) return;
  state.writing = true;
  LogLine line{level, std::string(tag), std::string(message)};
  // Relies on LogLevel being declared from least to most severe. The console settings do not
  // affect the sinks, which also get lines below the minimum.
  if (state.console && level >= state.minimumConsole) {
    std::fprintf(stderr, "%s\n", Format(line).c_str());
  }
  for (auto& [id, sink] : state.sinks) sink(line);
  state.writing = false;
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  int id = state.nextId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  State().sinks.erase(id);
}
void Log::SetConsoleEnabled(bool enabled) {
  State().console = enabled;
}
void Log::SetMinimumConsoleLevel(LogLevel level) {
  State().minimumConsole = level;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why LogCapture cannot be copied.
  _sinkId = Log::AddSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(_sinkId);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& line : _lines) {
    if (line.level == level && line.message.find(text) != std::string::npos) return true;
  }
  return false;
}

// Counts matching lines, not occurrences, and searches the message without the tag.
int LogCapture::Count(std::string_view text) const {
  int count = 0;
  for (const auto& line : _lines) {
    if (line.message.find(text) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace engine
