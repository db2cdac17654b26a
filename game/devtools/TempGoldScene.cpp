/*
 * Registers the scene's builder under its name; the builder makes one tagged camera object and
 * nothing else.
 */
#include "game/devtools/TempGoldScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

void TempGoldScene::Register(engine::World& world) {
  world.Scenes().Register(kName, &TempGoldScene::Build);
}

void TempGoldScene::Build() {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
}
