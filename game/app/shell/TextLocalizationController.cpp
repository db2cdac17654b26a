/*
 * Hands a key, the object's label and the font flag to the localisation manager, which fills the
 * label. Start does this with the key set on the object, the two setters with a key from code.
 * They share FetchText, whose _fetched flag also tells Start that a setter came first.
 */
#include "game/app/shell/TextLocalizationController.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/app/shell/LocalizationManager.h"

namespace {

// Returns null after the warning, so callers test the result and leave the label as it is.
const LocalizationManager* Manager(const std::string& key) {
  if (!LocalizationManager::_instance) engine::Log::Warning("No localisation manager for the key " + key);
  return LocalizationManager::_instance;
}

}  // namespace

void TextLocalizationController::Start() {
  // Has to be tested before FetchText, which sets the flag itself.
  if (_fetched) return;
  engine::Text* label = FetchText();
  if (const LocalizationManager* manager = Manager(_localizationId)) {
    manager->SetLabelLocalization(_localizationId, label, _isRegular);
  }
}

void TextLocalizationController::SetLocalizationString(const std::string& stringId) {
  engine::Text* label = FetchText();
  _localizationId = stringId;
  if (const LocalizationManager* manager = Manager(stringId)) {
    manager->SetLabelLocalization(stringId, label, _isRegular);
  }
}

void TextLocalizationController::SetLocalizationStringWithReplace(const std::string& stringId,
                                                                  const std::string& oldValue,
                                                                  const std::string& newValue) {
  engine::Text* label = FetchText();
  _localizationId = stringId;
  if (const LocalizationManager* manager = Manager(stringId)) {
    manager->SetLabelLocalizationWithReplace(stringId, label, oldValue, newValue, _isRegular);
  }
}

// Looks the label up once and keeps the result, even when there is none; a label added to the
// object later is not found.
engine::Text* TextLocalizationController::FetchText() {
  if (!_fetched) {
    _text = GetComponent<engine::Text>();
    _fetched = true;
  }
  return _text.Get();
}
