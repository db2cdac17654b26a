#pragma once

#include <optional>

#include "apps/vorrak/ClientOptions.h"
#include "platform/settings/DeploymentSettings.h"

namespace engine {
class World;
}

// Sets up the engine's and the platform's services for one run of the client, registers the scenes,
// opens the title scene and drives the frames.
class ClientApp {
 public:
  explicit ClientApp(ClientOptions options) : _options(std::move(options)) {}
  // The process exit code.
  int Run();

 private:
  // The settings file with the overrides applied; nullopt (logged) when either fails.
  std::optional<platform::settings::DeploymentSettings> LoadSettings() const;
  // The phone services the flags script.
  void SetUpServices(engine::World& world) const;
  // The helpers of a headless run: the consent taps in the title scene, the report in the lobby.
  void WatchScenes(engine::World& world) const;

  ClientOptions _options;
};
