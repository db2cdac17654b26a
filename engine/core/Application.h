#pragma once

#include <string>

namespace engine {

// Facts about the running app, and quitting; each world is an app of its own.
class Application {
 public:
  // Codes of the running platform as the game reads them.
  static constexpr int kPlatformDesktopEditor = 0;
  static constexpr int kPlatformIPhone = 8;
  static constexpr int kPlatformAndroid = 11;

  static const std::string& Version();
  static void SetVersion(std::string version);
  static int Platform();
  static void SetPlatform(int platformCode);

  // The host loop ends after the current frame.
  static void Quit();
  static bool IsQuitting();
  static void ResetQuit();
};

}  // namespace engine
