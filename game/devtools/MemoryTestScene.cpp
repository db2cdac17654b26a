/*
 * Registers the scene with everything its controller asks for later, and builds its objects.
 * Register has to run before the scene is loaded by name or a key asks for a skin texture.
 */
#include "game/devtools/MemoryTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureResources.h"
#include "game/devtools/MemoryTestController.h"
#include "game/devtools/TempGoldScene.h"

namespace {

constexpr int kSkinTextureSize = 1024;  // pixels, each side

}  // namespace

void MemoryTestScene::Register(engine::World& world) {
  world.Scenes().Register(kName, &MemoryTestScene::Build);
  TempGoldScene::Register(world);
  engine::TextureResources& textures = world.Service<engine::TextureResources>();
  // Walks the controller's own list, so the registered paths cannot drift from those its keys
  // load.
  for (const char* skin : MemoryTestController::kSkinTextures) {
    textures.Register(skin, kSkinTextureSize, kSkinTextureSize);
  }
}

void MemoryTestScene::Build() {
  auto* cube = engine::GameObject::Create("Cube")->AddComponent<engine::MeshRenderer>();
  cube->SetSharedMaterial(engine::Material::Create(engine::Shader::Find("Standard"), "CubeMaterial"));
  // The cube comes first because the controller takes its renderer when constructed.
  engine::GameObject::Create("MemoryTestController")->AddComponent<MemoryTestController>(cube);
}
