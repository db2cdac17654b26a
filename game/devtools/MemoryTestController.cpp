/*
 * Turns key releases into texture loads, an unload and a scene change. All three skin keys go
 * through SetMainTexture, which writes to the one shared material of the cube.
 */
#include "game/devtools/MemoryTestController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/TextureResources.h"
#include "game/devtools/DevToolsGate.h"
#include "game/devtools/TempGoldScene.h"

void MemoryTestController::Start() {
  // A disabled component gets no Update, so the keys do nothing when the gate refuses.
  if (!DevToolsGate::MayRun("MemoryTestController")) SetEnabled(false);
}

void MemoryTestController::Update() {
  using engine::KeyCode;
  const engine::Input& input = engine::Input::Current();
  if (input.GetKeyUp(KeyCode::A)) {
    SetMainTexture(kSkinTextures[0]);
  } else if (input.GetKeyUp(KeyCode::S)) {
    SetMainTexture(kSkinTextures[1]);
  } else if (input.GetKeyUp(KeyCode::D)) {
    SetMainTexture(kSkinTextures[2]);
  } else if (input.GetKeyUp(KeyCode::F)) {
    engine::TextureResources::Current().UnloadUnusedAssets();
  } else if (input.GetKeyUp(KeyCode::G)) {
    GetWorld().Scenes().LoadScene(TempGoldScene::kName);
  }
}

void MemoryTestController::SetMainTexture(const char* resourcePath) {
  engine::Renderer* cube = _cube.Get();
  engine::MaterialPtr material = cube ? cube->GetSharedMaterial() : nullptr;
  // Covers both a destroyed cube and a renderer without a material, before anything is loaded.
  if (material == nullptr) {
    engine::Log::Warning("devtools", std::string("no cube material to take ") + resourcePath);
    return;
  }
  // When the load gives no texture, the material keeps the one it has.
  if (engine::TexturePtr texture = engine::TextureResources::Current().Load(resourcePath)) {
    material->SetMainTexture(std::move(texture));
  }
}
