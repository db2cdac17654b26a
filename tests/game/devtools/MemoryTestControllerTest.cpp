// The texture-memory screen: keys load skin textures into the cube, unload what nothing holds and
// switch scenes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureResources.h"
#include "game/devtools/MemoryTestController.h"
#include "game/devtools/MemoryTestScene.h"
#include "game/devtools/TempGoldScene.h"
#include "game/net/LogRedaction.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace {

using engine::KeyCode;

class MemoryTestControllerTest : public testing::Test {
 protected:
  // The scene is registered first so that it can be loaded by name, and the two frames let its
  // cube and controller start before a test reads them.
  MemoryTestControllerTest() {
    MemoryTestScene::Register(sim.World());
    sim.World().Scenes().LoadScene(MemoryTestScene::kName);
    sim.Step(2);
  }
  void SetUp() override {
    if (!LogRedaction::kDevelopmentBuild)
      GTEST_SKIP() << "the developer screens run only in development builds";
  }

  // Releases every key in the same frame.
  void Release(std::initializer_list<KeyCode> keys) {
    // All keys go down in one frame and up in the next, so the screen sees the releases together
    // and has to choose one.
    for (KeyCode key : keys) engine::Input::Current().PressKey(key);
    sim.Step();
    for (KeyCode key : keys) engine::Input::Current().ReleaseKey(key);
    sim.Step();
  }
  // Null has two meanings here: no renderer in the world, or a cube whose material has no texture
  // yet.
  engine::TexturePtr CubeTexture() {
    engine::Renderer* cube = sim.World().FindObjectOfType<engine::Renderer>();
    return cube ? cube->GetSharedMaterial()->GetMainTexture() : nullptr;
  }
  engine::TextureResources& Textures() { return sim.World().Service<engine::TextureResources>(); }
  static const char* Skin(int index) { return MemoryTestController::kSkinTextures[index]; }

  testkit::SimulatedWorld sim;
  engine::LogCapture log;
};

TEST_F(MemoryTestControllerTest, KeysLoadSkinsIntoTheCubeAndFUnloadsOnlyWhatNothingHolds) {
  EXPECT_EQ(CubeTexture(), nullptr);
  const KeyCode keys[] = {KeyCode::A, KeyCode::S, KeyCode::D};
  for (int skin = 0; skin < 3; ++skin) {
    Release({keys[skin]});
    ASSERT_NE(CubeTexture(), nullptr);
    EXPECT_EQ(CubeTexture()->GetName(), Skin(skin));
  }
  // Replacing the cube's texture does not unload the old one, so all three stay in memory until F
  // is released.
  EXPECT_EQ(Textures().LoadedCount(), 3u);
  // A load of a texture still in memory hands out the same one.
  const engine::TexturePtr held = CubeTexture();
  EXPECT_EQ(Textures().Load(Skin(2)), held);

  Release({KeyCode::F});
  // Skins 0 and 1 have no holder left, while skin 2 is held by the cube and by the local pointer.
  EXPECT_EQ(Textures().LoadedCount(), 1u);
  EXPECT_TRUE(Textures().IsLoaded(Skin(2)));
  EXPECT_FALSE(Textures().IsLoaded(Skin(0)));
  EXPECT_EQ(CubeTexture(), held);

  Release({KeyCode::A});
  EXPECT_EQ(CubeTexture()->GetName(), Skin(0));
  // The local pointer still keeps skin 2 in memory after the cube has moved on to skin 0, which
  // makes two.
  EXPECT_EQ(Textures().LoadedCount(), 2u);
  EXPECT_EQ(sim.World().Scenes().ActiveSceneName(), MemoryTestScene::kName);
}

TEST_F(MemoryTestControllerTest, GSwitchesToTheTestSceneAndTheFirstKeyOfTheTableWinsAFrame) {
  // G is listed first here and still loses: A stands before it in the controller's table, so the
  // skin loads and the scene stays.
  Release({KeyCode::G, KeyCode::A});
  EXPECT_EQ(CubeTexture()->GetName(), Skin(0));
  EXPECT_EQ(sim.World().Scenes().ActiveSceneName(), MemoryTestScene::kName);
  Release({KeyCode::G, KeyCode::F});
  EXPECT_EQ(sim.World().Scenes().ActiveSceneName(), MemoryTestScene::kName);
  EXPECT_TRUE(Textures().IsLoaded(Skin(0)));  // F ran, and the cube still holds the skin
  Release({KeyCode::G});
  EXPECT_EQ(sim.World().Scenes().ActiveSceneName(), TempGoldScene::kName);
  EXPECT_EQ(sim.World().FindObjectOfType<engine::Renderer>(), nullptr);
  // Nothing holds the skin once the cube is gone.
  EXPECT_EQ(Textures().UnloadUnusedAssets(), 1u);
}

}  // namespace
