#pragma once

#include <string_view>

// The developer screens act only in development builds, and only against the DEV game server:
// their buttons buy, report invented matches and take accounts over.
class DevToolsGate {
 public:
  DevToolsGate() = delete;

  // True when `screen` may act; otherwise false with one warning naming the reason.
  static bool MayAct(std::string_view screen);
};
