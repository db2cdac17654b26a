#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/devtools/ButtonGrid.h"

// Developer screen: sets the analytics client's app key and posts one test document. Acts only where
// DevToolsGate allows.
class OAnalyticsTest : public engine::Component {
 public:
  // The app key its first button sets: a setting of the screen.
  std::string _testAppKey = "glimmet";

 protected:
  void Update() override;

 private:
  void OnGUI();

  bool _checked = false;
  bool _allowed = false;
  ButtonGrid _grid{{10, 10}, {240, 120}, {10, 30}};
};
