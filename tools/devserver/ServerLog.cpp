/*
 * Sends messages of three levels through one Write, which holds a process-wide mutex for the whole
 * engine call.
 */
#include "tools/devserver/ServerLog.h"

#include <mutex>

#include "engine/core/Log.h"

namespace devserver {
namespace {

std::mutex& LogMutex() {
  // Built on first use, which C++ makes thread-safe, so the mutex exists before any line is
  // written.
  static std::mutex mutex;
  return mutex;
}

void Write(engine::LogLevel level, std::string_view message) {
  std::lock_guard lock(LogMutex());
  engine::Log::Write(level, "devserver", message);
}

}  // namespace

void ServerLog::Info(std::string_view message) {
  Write(engine::LogLevel::Info, message);
}

void ServerLog::Warning(std::string_view message) {
  Write(engine::LogLevel::Warning, message);
}

void ServerLog::Error(std::string_view message) {
  Write(engine::LogLevel::Error, message);
}

}  // namespace devserver
