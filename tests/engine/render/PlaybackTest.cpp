/*
 * Checks when animation clips and particle systems count as playing, by stepping simulated time to
 * just before and just after the moment they should end. An Animation plays one named clip at a
 * time and measures it in scaled time. A ParticleSystem may start by itself on awake, passes play
 * and stop on to child systems, and counts as playing until its last particles are gone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "tests/testkit/core/SimulatedWorld.h"

using namespace engine;

namespace {

class AnimationTest : public testing::Test {
 protected:
  // The two popup clips end by themselves after 0.25 s; only Idle is set to loop.
  void SetUp() override {
    animation = GameObject::Create("Popup")->AddComponent<Animation>();
    animation->AddClip("Popup_Appear", 0.25f);
    animation->AddClip("Popup_Disappear", 0.25f);
    animation->AddClip("Idle", 1.0f, WrapMode::Loop);
  }

  testkit::SimulatedWorld sim;
  Animation* animation = nullptr;
};

TEST_F(AnimationTest, ClipStopsPlayingAfterItsLengthOfScaledTime) {
  ASSERT_TRUE(animation->Play("Popup_Appear"));
  EXPECT_TRUE(animation->IsPlaying("Popup_Appear"));
  sim.StepSeconds(0.2f);
  EXPECT_TRUE(animation->IsPlaying());
  // The total is now 0.3 s, past the clip's 0.25 s.
  sim.StepSeconds(0.1f);
  EXPECT_FALSE(animation->IsPlaying());
  // The name is kept after the clip has ended.
  EXPECT_EQ(animation->LastPlayedClip(), "Popup_Appear");

  // Half speed: the same clip lasts twice as many frames.
  Time::SetTimeScale(0.5f);
  animation->Play("Popup_Appear");
  sim.Step(29);  // 29/60 s of frames = 0.2417 s scaled
  EXPECT_TRUE(animation->IsPlaying());
  // 31 frames at half speed make 31 / 60 * 0.5 = 0.258 s, just past the end.
  sim.Step(2);
  EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, LoopingClipKeepsPlayingAndAnotherPlayReplacesIt) {
  animation->Play("Idle");
  // Three times the clip's length, so a clip that did not loop would have ended.
  sim.StepSeconds(3.0f);
  EXPECT_TRUE(animation->IsPlaying("Idle"));
  // Starting a clip drops the current one; the two do not play side by side.
  animation->Play("Popup_Disappear");
  EXPECT_FALSE(animation->IsPlaying("Idle"));
  EXPECT_TRUE(animation->IsPlaying("Popup_Disappear"));
  animation->Stop();
  EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, UnknownClipIsRefusedAndTheCurrentOneKeepsPlaying) {
  LogCapture log;
  animation->Play("Idle");
  // The name is checked before anything changes, so a refused call leaves Idle running.
  EXPECT_FALSE(animation->Play("Popup_Bounce"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "animation clip not found: Popup_Bounce"));
  EXPECT_TRUE(animation->IsPlaying("Idle"));
}

TEST_F(AnimationTest, PlayOnAnInactiveObjectCountsFromTheCallAndDeactivationStopsIt) {
  animation->GetGameObject().SetActive(false);
  // Play is accepted while the object is inactive, and activating it afterwards must not cancel
  // the clip.
  animation->Play("Popup_Appear");
  animation->GetGameObject().SetActive(true);  // a panel plays its clip, then shows itself
  EXPECT_TRUE(animation->IsPlaying("Popup_Appear"));
  animation->Play("Idle");
  // The reverse order does stop playback, even for a looping clip that would never end by itself.
  animation->GetGameObject().SetActive(false);
  EXPECT_FALSE(animation->IsPlaying());
}

class ParticleSystemTest : public testing::Test {
 protected:
  testkit::SimulatedWorld sim;
};

TEST_F(ParticleSystemTest, SystemThatDoesNotLoopStopsOnceItsParticlesDie) {
  ParticleSystem::Settings burst;
  burst.loop = false;
  burst.duration = 0.5f;
  // Particles emitted at the very end of the 0.5 s duration live 0.5 s more, so the system is done
  // at 1.0 s. The checks fall at 0.9 s and 1.1 s.
  burst.startLifetime = 0.5f;
  auto* effect = GameObject::Create("Explosion")->AddComponent<ParticleSystem>(burst);
  EXPECT_TRUE(effect->IsPlaying());  // plays on awake
  sim.StepSeconds(0.9f);
  EXPECT_TRUE(effect->IsPlaying());
  sim.StepSeconds(0.2f);
  EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
  ParticleSystem::Settings quiet;
  // Without this the systems would start on awake, and the checks before Play would fail.
  quiet.playOnAwake = false;
  GameObject* root = GameObject::Create("GoldEffect");
  auto* effect = root->AddComponent<ParticleSystem>(quiet);
  GameObject* child = GameObject::Create("Particle");
  child->GetTransform().SetParent(&root->GetTransform());
  auto* particle = child->AddComponent<ParticleSystem>(quiet);
  EXPECT_FALSE(particle->IsPlaying());

  // Set before playback starts; Play on the parent must not reset the child's rate.
  particle->SetEmissionRateOverTime(5 + 1);
  effect->Play();
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_TRUE(particle->IsPlaying());
  EXPECT_FLOAT_EQ(particle->GetEmissionRateOverTime(), 6);

  // Passing false stops this system alone and leaves its children running.
  effect->Stop(false);
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(particle->IsPlaying());
  // The parent has already stopped, but the call must still reach the child.
  effect->Stop();
  EXPECT_FALSE(particle->IsPlaying());
  EXPECT_FALSE(particle->IsEmitting());
}

TEST_F(ParticleSystemTest, EmitCountsRequestedParticlesAndIgnoresNegativeCounts) {
  ParticleSystem::Settings quiet;
  quiet.playOnAwake = false;
  auto* gold = GameObject::Create("GoldRush")->AddComponent<ParticleSystem>(quiet);
  gold->Emit(3);
  gold->Emit(0);
  // Ignored and not subtracted, so the count stays at 3.
  gold->Emit(-4);
  EXPECT_EQ(gold->EmittedCount(), 3);
  // Emitting by hand does not start playback.
  EXPECT_FALSE(gold->IsPlaying());
  // A negative rate is stored as 0.
  gold->SetEmissionRateOverTime(-2);
  EXPECT_FLOAT_EQ(gold->GetEmissionRateOverTime(), 0);
}

TEST_F(ParticleSystemTest, PlayWhilePlayingDoesNotRestart) {
  ParticleSystem::Settings once;
  once.loop = false;
  once.duration = 1;
  // With no lifetime, nothing outlasts the emission, so the system ends right at 1 s.
  once.startLifetime = 0;
  auto* dust = GameObject::Create("Dust")->AddComponent<ParticleSystem>(once);
  sim.StepSeconds(0.6f);
  // A restart at 0.6 s would keep it playing until 1.6 s, and the check at 1.1 s would catch that.
  dust->Play();
  sim.StepSeconds(0.5f);
  EXPECT_FALSE(dust->IsPlaying());
  // The one counted play is the automatic start on awake.
  EXPECT_EQ(dust->PlayCount(), 1);
}

}  // namespace
