/*
 * Carries one client session from its options to an exit code. The data folder and the settings
 * come first, because either can end the run with code 1 before a world exists. Next the shared
 * state that takes no world argument is filled, then the scripted services and the scene listener
 * are put in place, and the title scene is loaded before the frames are driven. The helper placed
 * in the lobby answers through LobbyReport's static flag, which is read after the last frame.
 */
#include "apps/vorrak/ClientApp.h"

#include <filesystem>
#include <memory>
#include <string>

#include "apps/vorrak/LobbyReport.h"
#include "apps/vorrak/TermsAutoAccept.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/net/NetSettings.h"
#include "game/net/ServerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LobbyScene.h"
#include "game/scenes/TitleScene.h"
#include "platform/http/HttpService.h"
#include "platform/services/HeadlessAdService.h"
#include "platform/services/HeadlessSignIn.h"
#include "platform/services/Services.h"

int ClientApp::Run() {
  std::error_code error;
  // The error_code overload reports failure without throwing. A folder that already exists leaves
  // `error` clear, so a second run with the same folder passes.
  std::filesystem::create_directories(_options.dataFolder, error);
  if (error) {
    engine::Log::Error("app", "cannot use the data folder " + _options.dataFolder + ": " + error.message());
    return 1;
  }
  std::optional<platform::settings::DeploymentSettings> settings = LoadSettings();
  if (!settings) return 1;
  engine::World world(_options.runMode);  // the client's state below belongs to this world
  // Moves the settings out of the optional, so `settings` must not be read below this line.
  NetSettings::Use(std::move(*settings));
  engine::Preferences::Open(_options.dataFolder);
  ServerManager::UseServerTypeAtStartup(static_cast<ServerManager::SERVER_TYPE>(_options.serverType));
  engine::Log::Info("app",
                    "server type " + std::string(platform::settings::ServerTypeName(_options.serverType)));
  GameData::_isBotPlayer = _options.botPlayer;
  GameData::_isObserverPlayer = _options.observerPlayer;

  SetUpServices(world);
  world.Service<platform::http::HttpService>();
  GameScenes::Register(world);
  // The listener has to be in place before LoadScene, or the title scene could load unseen and the
  // consent helper would not be created.
  WatchScenes(world);
  world.Scenes().LoadScene(TitleScene::kName);
  int64_t frames = world.Run(_options.frames);
  engine::Log::Info("app", "stopped after " + std::to_string(frames) + " frames in scene " +
                               world.Scenes().ActiveSceneName());
  // A run limited by a frame count can end before the lobby opens. Code 3 tells that apart from a
  // failed start (1) and a bad command line (2), but only when the lobby was asked for; otherwise
  // stopping early counts as success.
  if (_options.quitInLobby && !LobbyReport::WasPrinted()) {
    engine::Log::Error("app", "the lobby was not reached");
    return 3;
  }
  return 0;
}

std::optional<platform::settings::DeploymentSettings> ClientApp::LoadSettings() const {
  using platform::settings::DeploymentSettings;
  const std::string path =
      _options.settingsPath.empty() ? DeploymentSettings::DefaultPath() : _options.settingsPath;
  std::optional<DeploymentSettings> settings = DeploymentSettings::Load(path);
  if (!settings) return std::nullopt;
  // Overrides are applied in the order given, and the first one refused drops the whole settings
  // object, so Run never starts with only part of them in force.
  for (const auto& [key, value] : _options.settingOverrides) {
    if (!settings->Override(key, value)) return std::nullopt;
  }
  return settings;
}

void ClientApp::SetUpServices(engine::World& world) const {
  auto& services = world.Service<platform::services::Services>();
  // Without a scripted outcome nothing is set here, and Services keeps whatever ad service it has;
  // the sign-in below follows the same rule.
  if (_options.adOutcome) {
    platform::services::AdScript script;
    script.outcome = *_options.adOutcome;
    services.SetAds(std::make_unique<platform::services::HeadlessAdService>(world, script));
  }
  if (_options.signInOutcome) {
    platform::services::SignInScript script;
    script.outcome = *_options.signInOutcome;
    services.SetSignIn(std::make_unique<platform::services::HeadlessSignIn>(world, script));
  }
}

void ClientApp::WatchScenes(engine::World& world) const {
  // The two flags are copied into the listener so that it holds no pointer to this ClientApp.
  const bool quit = _options.quitInLobby;
  const bool acceptTerms = _options.acceptTerms;
  world.Scenes().AddLoadedListener([quit, acceptTerms](const std::string& scene) {
    if (scene == TitleScene::kName && acceptTerms) {
      engine::GameObject::Create("TermsAutoAccept")->AddComponent<TermsAutoAccept>();
    }
    if (scene == LobbyScene::kName)
      engine::GameObject::Create("LobbyReport")->AddComponent<LobbyReport>(quit);
  });
}
