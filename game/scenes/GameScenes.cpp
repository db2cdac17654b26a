/*
 * Registers the title and lobby scenes with the given world.
 */
#include "game/scenes/GameScenes.h"

#include "game/scenes/LobbyScene.h"
#include "game/scenes/TitleScene.h"

void GameScenes::Register(engine::World& world) {
  TitleScene::Register(world);
  LobbyScene::Register(world);
}
