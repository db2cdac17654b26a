/*
 * Creates an object carrying the text table component; the two lists pair by position, Korean with
 * "kr" and English with "en".
 */
#include "game/app/shell/LocalizationManagerBuilder.h"

#include "engine/core/GameObject.h"
#include "game/app/shell/LocalizationManager.h"

LocalizationManager* LocalizationManagerBuilder::Build() {
  engine::GameObject* object = engine::GameObject::Create("LocalizationManager");
  return object->AddComponent<LocalizationManager>(
      std::vector<SystemLanguage>{SystemLanguage::Korean, SystemLanguage::English},
      std::vector<std::string>{"kr", "en"});
}
