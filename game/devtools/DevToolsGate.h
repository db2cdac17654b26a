#pragma once

#include <string_view>

// The developer screens run only in development builds, and those that send to the game server act
// only against a development environment (DEV or QA): their buttons buy, report invented matches and
// take accounts over.
class DevToolsGate {
 public:
  DevToolsGate() = delete;

  // True in a development build; otherwise false with one warning naming the screen.
  static bool MayRun(std::string_view screen);
  // True when `screen` may send: MayRun, and the server type is DEV or QA (else one warning).
  static bool MayAct(std::string_view screen);
};
