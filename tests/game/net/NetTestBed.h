#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "game/net/LogRedaction.h"
#include "game/net/ResponseDelegate.h"
#include "game/net/ServerManager.h"
#include "game/net/protocol/WebProtocolResponse.h"
#include "platform/json/Json.h"
#include "platform/services/DeviceInfo.h"
#include "platform/settings/DeploymentSettings.h"
#include "tests/testkit/core/SimulatedWorld.h"
#include "tests/testkit/gameserver/ScriptedGameServer.h"

namespace nettest {

// Fixed device facts, so request bodies are byte-exact.
inline constexpr char kUuid[] = "7f3a9c2e-guest-0001";
inline constexpr char kOs[] = "TestOS 1.0";
inline constexpr char kModel[] = "Model X";
inline constexpr char kDeviceName[] = "Kim's phone";

// Device facts that never change, so request bodies are byte-exact.
class FixedDevice : public platform::services::DeviceInfo {
 public:
  explicit FixedDevice(std::string uuid = kUuid) : _uuid(std::move(uuid)) {}
  std::string UniqueIdentifier() override { return _uuid; }
  std::string OperatingSystem() const override { return kOs; }
  std::string Model() const override { return kModel; }
  std::string Name() const override { return kDeviceName; }

 private:
  std::string _uuid;
};

// What the log shows of a body: in development builds `whole` (the body, credentials starred, or
// its start), in other builds only its size.
inline std::string LoggedBody(const std::string& whole, size_t bytes) {
  return LogRedaction::kDevelopmentBuild ? whole : std::to_string(bytes) + " bytes";
}

// Gives the current world a FixedDevice.
void UseFixedDevice(std::string uuid = kUuid);

// The shipped settings with `overrides` ("servers.DEV" -> url ...) applied.
platform::settings::DeploymentSettings TestSettings(
    std::initializer_list<std::pair<std::string, std::string>> overrides);
// A JSON file of tests/game/net/fixtures.
platform::json::Json LoadFixture(const std::string& name);

// A simulated world whose DEV server is a scripted game server on loopback, with the shipped key and
// IV, fixed device facts, an empty cookie store and a probe address that refuses at once. Frames are
// stepped 1 ms apart while the test waits for a reply.
class NetTestBed {
 public:
  NetTestBed();

  testkit::SimulatedWorld& Sim() { return _sim; }
  testkit::ScriptedGameServer& Server() { return _server; }
  ServerManager& Manager() { return *ServerManager::GetSharedInstance(); }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000);
  // Steps a few frames (the transport's destruction, a would-be second delivery).
  void Settle() { _sim.Step(3); }
  bool TransportAlive();

 private:
  // The world goes first: its HTTP client closes the kept-alive connections the server would wait on.
  testkit::ScriptedGameServer _server;
  testkit::SimulatedWorld _sim;
};

// Records every response a delegate receives, as the operation's own message.
template <class T>
struct Reply {
  int calls = 0;
  std::optional<T> response;

  ResponseDelegate Delegate() {
    return [this](WebProtocol::Response& received) {
      ++calls;
      if (auto* typed = dynamic_cast<T*>(&received)) {
        response = *typed;
      } else {
        ADD_FAILURE() << "a response of another message: " << received.GetClassName();
      }
    };
  }
};

}  // namespace nettest
