#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/UiDriver.h"
#include "platform/json/Json.h"
#include "platform/settings/DeploymentSettings.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace titletest {

// The shipped settings with DEV at `baseUrl` and a connectivity probe that is refused at once.
platform::settings::DeploymentSettings SettingsFor(const std::string& baseUrl);
// A JSON file of tests/game/app/title/fixtures.
platform::json::Json LoadFixture(const std::string& name);

// One run of the client: a simulated world with its scenes registered, real HTTP, and the headless
// phone services. Frames are stepped 1 ms apart while a test waits for the network.
class ClientRun {
 public:
  ClientRun();

  engine::World& World() { return sim.World(); }
  // Opens `dataFolder` and points the server client at DEV on `baseUrl`, in this run's world.
  void UseServer(const std::filesystem::path& dataFolder, const std::string& baseUrl);
  // Runs `action` with this run's world current (tests that run several clients side by side).
  template <class Action>
  decltype(auto) InWorld(Action&& action) {
    engine::World::CurrentScope scope(World());
    return action();
  }
  void LoadTitle();
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 6000);
  // Steps simulated time without waiting for the network.
  void StepSeconds(float seconds) { sim.StepSeconds(seconds); }
  // Taps the element and runs the frame that routes the touch; false when it was not reachable.
  bool Tap(std::string_view path);
  void PressBackKey();
  std::string ActiveScene() { return World().Scenes().ActiveSceneName(); }

  testkit::SimulatedWorld sim;
  engine::UiDriver driver;
};

// Each test runs with a fresh data folder (preferences and the device identifier) that every client
// world it starts opens; each client world starts with empty run state and the server client on DEV.
class TitleTest : public testing::Test {
 protected:
  TitleTest();
  ~TitleTest() override;

  // Starts a run of the client (ending the previous one) against the DEV server at `baseUrl`. Its world
  // is current until the next one starts.
  ClientRun& StartClient(const std::string& baseUrl);
  void EndClient() { client.reset(); }

  static engine::GameObject* At(std::string_view path) { return engine::UiDriver::FindByPath(path); }
  static std::string TextAt(std::string_view path);
  // The consent panel is on screen.
  static bool ConsentShown();
  // The message popup or the network-error dialog is on screen.
  static bool PopupShown();
  static bool NetworkErrorShown();
  // Lines of the engine log that contain `text`.
  int Count(std::string_view text) const { return log.Count(text); }

  std::filesystem::path dataFolder;
  std::unique_ptr<ClientRun> client;
  engine::LogCapture log;
};

}  // namespace titletest
