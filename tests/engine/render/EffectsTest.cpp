/*
 * Runs two visual effects through simulated frames and reads back what they write to a renderer on
 * the same object. The lightning bolt fills a LineRenderer with jagged points between its own
 * object and an end object. The caterpillar animator scrolls a texture offset on the renderer's
 * shared material. Both work from elapsed time, so a test sets the inputs, steps the world and
 * then compares.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CaterpillarAnimator.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/testkit/core/SimulatedWorld.h"

using namespace engine;

namespace {

class LightningBoltTest : public testing::Test {
 protected:
  // The line renderer goes on the same object as the bolt, which draws into it. A fixed default
  // seed keeps the random shape the same from run to run.
  LightningBolt* MakeBolt(const Vector3& from, GameObject* end, uint32_t seed = 7) {
    GameObject* object = GameObject::Create("Bolt");
    object->GetTransform().SetPosition(from);
    object->AddComponent<LineRenderer>();
    LightningBolt::Settings settings;
    settings.seed = seed;
    auto* bolt = object->AddComponent<LightningBolt>(settings);
    bolt->SetEndObject(end);
    return bolt;
  }
  static const std::vector<Vector3>& Line(LightningBolt* bolt) {
    return bolt->GetComponent<LineRenderer>()->GetPositions();
  }

  testkit::SimulatedWorld sim;
};

TEST_F(LightningBoltTest, BoltRunsFromItsObjectToTheEndObjectAndFollowsIt) {
  GameObject* end = GameObject::Create("EndPoint");
  end->GetTransform().SetPosition({10, 0, 0});
  LightningBolt* bolt = MakeBolt({0, 1, 0}, end);
  sim.Step();
  ASSERT_EQ(Line(bolt).size(), 17u);
  EXPECT_EQ(Line(bolt).front(), Vector3(0, 1, 0));
  EXPECT_EQ(Line(bolt).back(), Vector3(10, 0, 0));
  // Jagged in between, but never further than the chaos factor from the straight line.
  bool jagged = false;
  for (const Vector3& p : Line(bolt)) {
    // Both ends have z = 0, so any z is pure displacement. The line is sqrt(10 * 10 + 1 * 1) =
    // 10.05 long, which puts the limit at about 1.51.
    EXPECT_LT(std::fabs(p.z), 0.15f * 10.05f);
    jagged = jagged || std::fabs(p.z) > 1e-3f;
  }
  EXPECT_TRUE(jagged);

  end->GetTransform().SetPosition({0, 0, 8});
  // Moving the end object does not touch the line; the bolt picks up the new position as frames
  // pass.
  sim.StepSeconds(0.06f);
  EXPECT_EQ(Line(bolt).back(), Vector3(0, 0, 8));
}

TEST_F(LightningBoltTest, ShapesRepeatForTheSameSeedAndStopWhileDisabled) {
  GameObject* end = GameObject::Create("EndPoint");
  end->GetTransform().SetPosition({0, 0, 5});
  LightningBolt* a = MakeBolt({0, 0, 0}, end, 3);
  LightningBolt* b = MakeBolt({0, 0, 0}, end, 3);
  sim.StepSeconds(0.2f);
  EXPECT_EQ(Line(a), Line(b));
  // More than one shape was built, so the match above holds for a later shape and not just the
  // first.
  EXPECT_GT(a->ShapeCount(), 1);

  a->SetEnabled(false);
  // Read after disabling, so any growth over the next 0.2 s would come from a disabled bolt.
  int shapes = a->ShapeCount();
  sim.StepSeconds(0.2f);
  EXPECT_EQ(a->ShapeCount(), shapes);
}

TEST_F(LightningBoltTest, BoltWithoutLineWarnsOnce) {
  LogCapture log;
  GameObject::Create("Bare")->AddComponent<LightningBolt>();
  // Long enough for several shapes, so a count of one shows that the warning is not repeated for
  // each.
  sim.StepSeconds(0.3f);
  EXPECT_EQ(log.Count("lightning bolt without a line renderer"), 1);
}

class CaterpillarAnimatorTest : public testing::Test {
 protected:
  void SetUp() override {
    GameObject* track = GameObject::Create("LeftCaterpillar");
    renderer = track->AddComponent<MeshRenderer>();
    // The tests read the offset from this shared material, and the animator must not swap it for
    // an instance of its own.
    renderer->SetSharedMaterial(Material::Create(Shader::Find("Standard"), "Track"));
    animator = track->AddComponent<CaterpillarAnimator>();
  }

  testkit::SimulatedWorld sim;
  MeshRenderer* renderer = nullptr;
  CaterpillarAnimator* animator = nullptr;
};

TEST_F(CaterpillarAnimatorTest, ScrollsTheTrackAtTheGivenSpeedAndWraps) {
  animator->SetSpeed(55);
  sim.Step(6);  // 0.1 s at 0.01 texture units per speed unit and second
  // 55 * 0.01 * 0.1 s = 0.055.
  EXPECT_NEAR(animator->GetOffset(), 0.055f, 1e-4);
  MaterialPtr track = renderer->GetSharedMaterial();
  EXPECT_NEAR(track->GetTextureOffset(CaterpillarAnimator::kTextureProperty).y, 0.055f, 1e-4);
  EXPECT_FALSE(renderer->HasMaterialInstance());  // colours set on the shared material still show
  // Three more seconds add 1.65, for 1.705 in total, so the offset has to wrap to stay below 1.
  sim.StepSeconds(3.0f);
  EXPECT_GE(animator->GetOffset(), 0.0f);
  EXPECT_LT(animator->GetOffset(), 1.0f);

  animator->SetSpeed(-55);  // reversing keeps the offset in range too
  sim.StepSeconds(1.0f);
  EXPECT_GE(animator->GetOffset(), 0.0f);
  EXPECT_LT(animator->GetOffset(), 1.0f);
}

TEST_F(CaterpillarAnimatorTest, StandingTrackLeavesTheMaterialAlone) {
  animator->SetSpeed(0);
  sim.Step(10);
  // The property is missing altogether: at speed 0 not even a zero offset is written.
  EXPECT_FALSE(renderer->GetSharedMaterial()->HasProperty(CaterpillarAnimator::kTextureProperty));
  // A stored NaN would spread to the offset and no wrapping could bring it back into range. The
  // speed reads as 0 instead.
  animator->SetSpeed(std::nanf(""));
  EXPECT_EQ(animator->GetSpeed(), 0);
}

}  // namespace
