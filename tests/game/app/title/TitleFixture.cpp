/*
 * Gives a title test a throwaway data folder, run state put back to starting values and a client
 * whose server address is the test's own. The TitleTest constructor prepares folder and state;
 * StartClient then puts the settings in use and builds a ClientRun, which the test loads and steps
 * frame by frame. The static readers look at the screen in between, and the destructor ends the
 * client before it resets the state and deletes the folder.
 */
#include "tests/game/app/title/TitleFixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/PreferenceStore.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/app/shell/NetworkErrorPopupUIController.h"
#include "game/app/shell/PopupUIController.h"
#include "game/app/title/TermUIController.h"
#include "game/data/DateTime.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/net/Cookie.h"
#include "game/net/NetSettings.h"
#include "game/net/ServerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/TitleScene.h"
#include "platform/http/HttpService.h"
#include "platform/json/JsonText.h"

namespace titletest {

namespace {

void ResetGameData() {
  GameData::_userIndex = -1;
  GameData::_tutorialStep = 0;
  GameData::_networkErrorRetryCount = 3;
  GameData::_nickName->clear();
  GameData::_gameTag->clear();
  GameData::_gold = 0;
  GameData::_ruby = 0;
  GameData::_isCrownBattlePlaying = false;
  GameData::_isTransferRoom = false;
  GameData::_chestCount = {};
  GameData::_tankFuelCount = {};
  GameData::_tankLevel = {};
  GameData::_tankExp = {};
  GameData::_publicSkillLevel = {};
  GameData::_publicSkillCardCount = {};
  GameData::_isPurchasedSkin->clear();
  GameData::_userAchievementList->clear();
  GameData::_maintenanceDateTime = DateTime::Today().AddYears(10);
  GameConfig::_pathNoteString->clear();
}

// Runs when a test begins and again when it ends, so a clock, volume or platform changed by one
// test does not reach the next one in the same process.
void ResetRunState() {
  ResetGameData();
  engine::AudioListener::SetVolume(1);
  engine::AudioListener::SetPause(false);
  engine::Application::ResetQuit();
  engine::Application::SetPlatform(engine::Application::kPlatformAndroid);
  DateTime::SetClock({});
  Cookie::GetSharedInstance().ClearCookie();
}

}  // namespace

platform::settings::DeploymentSettings SettingsFor(const std::string& baseUrl) {
  using platform::settings::DeploymentSettings;
  std::optional<DeploymentSettings> settings = DeploymentSettings::Load(DeploymentSettings::DefaultPath());
  EXPECT_TRUE(settings.has_value());
  EXPECT_TRUE(settings->Override("servers.DEV", baseUrl));
  EXPECT_TRUE(settings->Override("connectivity.probe_url", "http://127.0.0.1:1/"));
  return *settings;
}

platform::json::Json LoadFixture(const std::string& name) {
  std::ifstream file(std::string(VORRAK_TITLE_FIXTURES) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  std::optional<platform::json::Json> json = platform::json::JsonText::Parse(text.str());
  // EXPECT lets the test go on after a parse failure: it is marked failed with the file's name and
  // continues with a default Json.
  EXPECT_TRUE(json.has_value()) << name;
  return json.value_or(platform::json::Json());
}

ClientRun::ClientRun() {
  World().Service<platform::http::HttpService>();
  GameScenes::Register(World());
}

void ClientRun::LoadTitle() {
  World().Scenes().LoadScene(TitleScene::kName);
  sim.Step();
}

// `done` is asked before each frame, so a condition that already holds costs no frame, and once
// more after the last one. The sleep gives real sockets real time: 6000 frames last at least 6 s.
bool ClientRun::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    sim.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

bool ClientRun::Tap(std::string_view path) {
  const bool reached = driver.Tap(path);
  sim.Step();
  return reached;
}

void ClientRun::PressBackKey() {
  engine::Input::Current().TapKey(engine::KeyCode::Escape);
  sim.Step();
}

TitleTest::TitleTest() {
  // Programs of the build (the development server) are found through VORRAK_BIN.
  setenv("VORRAK_BIN", VORRAK_BUILD_DIR, 0);
  char folder[] = "/tmp/vorrak-title-XXXXXX";
  // mkdtemp writes the final name over the X's in place, hence the writable array.
  if (mkdtemp(folder) != nullptr) dataFolder = folder;
  engine::Preferences::Open(dataFolder);
  ResetRunState();
  ServerManager::UseServerTypeAtStartup(ServerManager::SERVER_TYPE::DEV);
}

TitleTest::~TitleTest() {
  client.reset();
  ResetRunState();
  std::error_code error;
  // The error_code overload reports a failed removal through `error` instead of an exception,
  // which must not leave a destructor.
  std::filesystem::remove_all(dataFolder, error);
}

ClientRun& TitleTest::StartClient(const std::string& baseUrl) {
  // Without this reset, the assignment below would build the new run while the old one still
  // exists.
  client.reset();
  NetSettings::Use(SettingsFor(baseUrl));
  client = std::make_unique<ClientRun>();
  return *client;
}

std::string TitleTest::TextAt(std::string_view path) {
  engine::GameObject* object = At(path);
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  // A missing object, an object without a Text and an empty text all come back as an empty string.
  return text ? text->GetText() : std::string();
}

bool TitleTest::ConsentShown() {
  TermUIController* panel = TermUIController::_instance;
  // The shown flag is not enough: a panel away from its resting height of 0 does not count yet.
  return panel && panel->IsPanelShown() && panel->GetTransform().LocalPosition().y == 0;
}

bool TitleTest::PopupShown() {
  return PopupUIController::_instance && PopupUIController::_instance->IsPanelShown();
}

bool TitleTest::NetworkErrorShown() {
  return NetworkErrorPopupUIController::_instance && NetworkErrorPopupUIController::_instance->IsPanelShown();
}

}  // namespace titletest
