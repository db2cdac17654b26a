#pragma once

#include <optional>

#include "engine/core/WorldLocal.h"
#include "platform/settings/DeploymentSettings.h"

// The deployment settings that the server client, the connectivity watcher and the analytics client
// read: the ones the app was started with, or the default settings file on first use.
class NetSettings {
 public:
  // Replaces the settings in use (the app's start-up with its settings file; tests).
  static void Use(platform::settings::DeploymentSettings settings);
  // The settings in use; the default file is loaded on first use. Null, with one error line, when no
  // settings were given and the default file cannot be read.
  static const platform::settings::DeploymentSettings* Get();

 private:
  static inline engine::WorldLocal<std::optional<platform::settings::DeploymentSettings>> _settings;
  static inline engine::WorldLocal<bool> _defaultTried = false;
};
