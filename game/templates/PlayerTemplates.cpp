/*
 * Registers the builder of the player object, a root with a network view and the character
 * controller.
 */
#include "game/templates/PlayerTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "game/battle/tank/PlayerCharacterController.h"
#include "platform/room/client/NetworkView.h"

void PlayerTemplates::Register(engine::TemplateRegistry& templates) {
  templates.Register(kPlayer, [] {
    engine::GameObject* root = engine::GameObject::Create("Player");
    auto* view = root->AddComponent<platform::room::NetworkView>();
    // The view must exist first, because it observes the controller created here.
    view->Observe(*root->AddComponent<PlayerCharacterController>());
    return root;
  });
}
