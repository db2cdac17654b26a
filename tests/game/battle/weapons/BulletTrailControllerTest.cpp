/*
 * Plays a tracer effect and watches the object's z scale frame by frame, checking that it waits
 * for its delay, stretches to full length, then hides and returns to scale 1. The fixture gives
 * the trail a disabled renderer, which PlayEffect must switch on.
 */
#include "game/battle/weapons/BulletTrailController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace {

class BulletTrailControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* object = engine::GameObject::Create("Tracer");
    object->GetTransform().SetLocalScale({0.2f, 0.2f, 1});
    renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetEnabled(false);
    trail = object->AddComponent<BulletTrailController>();
    trail->SetRenderer(renderer);
    world.RunFrame();
  }
  // The tracer's length after each frame until it stops.
  std::vector<float> Lengths() {
    std::vector<float> lengths;
    // The cap of 30 frames keeps a trail that never stops from hanging the test; the caller then
    // asserts that playing has ended.
    for (int i = 0; i < 30 && trail->GetIsPlaying(); ++i) {
      world.RunFrame();
      lengths.push_back(trail->GetTransform().LocalScale().z);
    }
    return lengths;
  }

  engine::World world;
  // Declared after `world`, so it is built from a finished world and destroyed before it.
  engine::World::CurrentScope scope{world};
  engine::MeshRenderer* renderer = nullptr;
  BulletTrailController* trail = nullptr;
};

TEST_F(BulletTrailControllerTest, WithoutDelayItStretchesToTheDistanceWithinThreeHundredthsThenVanishes) {
  trail->PlayEffect(5, 0);
  EXPECT_TRUE(renderer->IsEnabled());
  std::vector<float> lengths = Lengths();
  ASSERT_FALSE(trail->GetIsPlaying());
  // Steps of 0.02 s: 2/3 of 44 after the first, the full 44 after the second, then gone.
  std::vector<float> stretched;
  // Frames are shorter than the 0.02 s steps, so a length can show up in two frames running.
  // Repeats and the resting length 1 are dropped, leaving about 29.33 and 44.
  for (float z : lengths) {
    if (z != 1.0f && (stretched.empty() || z != stretched.back())) stretched.push_back(z);
  }
  ASSERT_EQ(stretched.size(), 2u);
  EXPECT_NEAR(stretched[0], 44 * 0.02f / 0.03f, 1e-3);
  EXPECT_NEAR(stretched[1], 44, 1e-3);
  EXPECT_FALSE(renderer->IsEnabled());
  EXPECT_EQ(trail->GetTransform().LocalScale(), engine::Vector3::One());
}

TEST_F(BulletTrailControllerTest, ADelayHoldsTheStretchBack) {
  trail->PlayEffect(5, 0.1f);
  for (int i = 0; i < 5; ++i) world.RunFrame();  // 0.083 s
  EXPECT_FLOAT_EQ(trail->GetTransform().LocalScale().z, 1);
  EXPECT_TRUE(trail->GetIsPlaying());
  // Fifteen frames make 0.25 s, well past the delay and the short stretch.
  for (int i = 0; i < 10; ++i) world.RunFrame();
  EXPECT_FALSE(trail->GetIsPlaying());
}

}  // namespace
