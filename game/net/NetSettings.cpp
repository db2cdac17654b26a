/*
 * Keeps the deployment settings in one shared optional, filled from the default file when a read
 * finds it empty.
 */
#include "game/net/NetSettings.h"

#include <utility>

#include "engine/core/Log.h"

using platform::settings::DeploymentSettings;

void NetSettings::Use(DeploymentSettings settings) {
  _settings = std::move(settings);
}

const DeploymentSettings* NetSettings::Get() {
  if (!_settings->has_value() && !_defaultTried) {
    // Set before loading, so a failed load is not retried; a later Use still takes effect.
    _defaultTried = true;
    _settings = DeploymentSettings::Load(DeploymentSettings::DefaultPath());
    if (!_settings->has_value())
      engine::Log::Error("net", "no deployment settings: the server client cannot connect");
  }
  return _settings->has_value() ? &_settings->value() : nullptr;
}
