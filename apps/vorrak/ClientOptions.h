#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameClock.h"

// What the client was started with.
struct ClientOptions {
  engine::RunMode runMode = engine::RunMode::RealTime;
  long long frames = -1;  // stop after this many frames; -1 runs until quit
  std::string dataFolder = "data";

  // Nullopt (with the reason in error) for an unknown flag or a bad value.
  static std::optional<ClientOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};
