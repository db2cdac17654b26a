/*
 * Builds the label shown for a character in battle as two templates, one for the player's own tank
 * and one for the others. Both come from the same builder and differ in name and in the number of
 * bullet segments. The builder creates the parts, gathers pointers to them and hands them to the
 * controller.
 */
#include "game/templates/HudTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/battle/CharacterHudController.h"
#include "game/ui/battle/InGameUIController.h"

namespace {

// Makes a named child holding a RectTransform and one T, and returns the T. A caller that needs
// the object itself goes through GetGameObject, as the reload mark does.
template <class T>
T* Part(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->AddComponent<engine::RectTransform>();
  object->GetTransform().SetParent(&parent.GetTransform(), false);
  return object->AddComponent<T>();
}

engine::GameObject* BuildHud(const char* name, int bulletSegments) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->AddComponent<engine::RectTransform>();
  CharacterHudController::Parts parts;
  parts.nickNameText = Part<engine::Text>(*root, "NickNameText");
  parts.hpBar = Part<engine::Image>(*root, "HpBar");
  parts.damageBar = Part<engine::Image>(*root, "DamageBar");
  parts.crownCountText = Part<engine::Text>(*root, "CrownCountText");
  parts.reloadMark = &Part<engine::Image>(*root, "ReloadMark")->GetGameObject();
  parts.invisibilityIcon = Part<engine::Image>(*root, "InvisibilityIcon");
  parts.buffIcon = Part<engine::Image>(*root, "BuffIcon");
  parts.buffIcon->SetEnabled(false);  // no skill runs when the label is made
  parts.hitEffectImage = Part<engine::Image>(*root, "HitEffectImage");
  parts.emojiImage = Part<engine::Image>(*root, "EmojiImage");
  // The whole object is switched off here, while the buff icon above only has its image disabled.
  parts.reloadMark->SetActive(false);
  // With a count of 0 the loop does not run and the controller receives an empty list of segments.
  for (int i = 0; i < bulletSegments; ++i) {
    parts.bulletSegments.push_back(
        &Part<engine::Image>(*root, "BulletSegment" + std::to_string(i))->GetGameObject());
  }
  // Added last, because the parts are passed to its constructor and must be complete by then.
  root->AddComponent<CharacterHudController>(parts);
  return root;
}

}  // namespace

void HudTemplates::Register(engine::TemplateRegistry& templates) {
  templates.Register(InGameUIController::kMyHudTemplate,
                     [] { return BuildHud("MyCharacterHud", kBulletSegments); });
  // Other characters get no bullet segments, so their ammunition is not displayed.
  templates.Register(InGameUIController::kOtherHudTemplate, [] { return BuildHud("OtherCharacterHud", 0); });
}
