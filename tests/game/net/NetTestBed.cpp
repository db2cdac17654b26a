/*
 * Builds the settings, fixtures and device the network tests share, and the bed that joins a
 * scripted server to a simulated world. The constructor's order counts: the server is running
 * before its address is written into the settings.
 */
#include "tests/game/net/NetTestBed.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/net/NetSettings.h"
#include "platform/json/JsonText.h"
#include "platform/services/Services.h"

namespace nettest {

using platform::settings::DeploymentSettings;

DeploymentSettings TestSettings(std::initializer_list<std::pair<std::string, std::string>> overrides) {
  std::optional<DeploymentSettings> settings = DeploymentSettings::Load(DeploymentSettings::DefaultPath());
  EXPECT_TRUE(settings.has_value());
  // An override the settings refuse fails the test and names the key, instead of leaving the
  // shipped value in use unnoticed.
  for (const auto& [key, value] : overrides) EXPECT_TRUE(settings->Override(key, value)) << key;
  return *settings;
}

platform::json::Json LoadFixture(const std::string& name) {
  std::ifstream file(std::string(VORRAK_NET_FIXTURES) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  // A missing file yields empty text, which is not JSON, so it fails here with the fixture's name.
  std::optional<platform::json::Json> json = platform::json::JsonText::Parse(text.str());
  EXPECT_TRUE(json.has_value()) << name;
  return json.value_or(platform::json::Json());
}

void UseFixedDevice(std::string uuid) {
  platform::services::Services::Current().SetDevice(std::make_unique<FixedDevice>(std::move(uuid)));
}

namespace {
// Loads the settings itself, since the server member is built before the constructor body installs
// them.
std::string Key() {
  return TestSettings({}).EncoderKey();
}
std::string Iv() {
  return TestSettings({}).EncoderIv();
}
}  // namespace

NetTestBed::NetTestBed() : _server(Key(), Iv()) {
  EXPECT_TRUE(_server.Start());
  NetSettings::Use(
      TestSettings({{"servers.DEV", _server.BaseUrl()}, {"connectivity.probe_url", "http://127.0.0.1:1/"}}));
  UseFixedDevice();
  ServerManager::UseServerTypeAtStartup(ServerManager::SERVER_TYPE::DEV);
}

bool NetTestBed::StepUntil(const std::function<bool()>& done, int maxFrames) {
  // The condition is tested before each step and once more after the last, so it may succeed
  // without a frame.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    _sim.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

bool NetTestBed::TransportAlive() {
  return _sim.World().Find("WebProtocolManager") != nullptr;
}

}  // namespace nettest
