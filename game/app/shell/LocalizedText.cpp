/*
 * Reads a key's text through the shared manager, turning a missing manager or key into an empty
 * string.
 */
#include "game/app/shell/LocalizedText.h"

#include "engine/core/Log.h"
#include "game/app/shell/LocalizationManager.h"

std::string LocalizedText(const std::string& key) {
  if (!LocalizationManager::_instance) {
    engine::Log::Warning("No localisation manager for the key " + key);
    return {};
  }
  return LocalizationManager::_instance->GetLocalizedString(key).value_or(std::string());
}
