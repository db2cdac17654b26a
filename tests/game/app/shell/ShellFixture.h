#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiDriver.h"
#include "tests/testkit/core/SimulatedWorld.h"

class LocalizationManager;

namespace shelltest {

// A fresh simulated world, whose state the shell keeps (preferences in memory, the listener volume,
// the retry budget) starts at its start values, and the device clock back to the real one.
class ShellTest : public testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;

  // The title scene's manager with the Korean table loaded.
  LocalizationManager* LoadKorean();
  // The scene's popup, network-error dialog and loading overlay, stepped until they are hidden.
  void BuildDialogs();

  static engine::GameObject* At(std::string_view path);
  // The text of the label at path; "" when there is none.
  static std::string TextAt(std::string_view path);
  static bool ActiveAt(std::string_view path);
  // The current table's text of a key.
  static std::string Text(const std::string& key);

  // Taps the element at path and runs the frame that routes the touch.
  bool Tap(std::string_view path);
  void PressBackKey();

  testkit::SimulatedWorld sim;
  engine::UiDriver driver;
  engine::LogCapture log;
};

}  // namespace shelltest
