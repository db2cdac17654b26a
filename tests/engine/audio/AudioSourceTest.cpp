/*
 * Runs audio sources inside a simulated world and checks playback by stepping frames, so clip time
 * follows the world's scaled time and not the real clock. Tests build a source through MakeSource,
 * start it, step the simulation and then read IsPlaying, GetTime or GetAudibleVolume. The
 * listener's volume and pause are static state shared by all sources, which is why the fixture
 * resets them after each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/testkit/core/SimulatedWorld.h"

using namespace engine;

namespace {

class AudioSourceTest : public testing::Test {
 protected:
  void TearDown() override {
    AudioListener::SetVolume(1);
    AudioListener::SetPause(false);
  }

  // The clip is made in memory with a chosen length, so the expected end of playback can be worked
  // out by hand. The component is added before it has a clip, so tests call Play themselves.
  AudioSource* MakeSource(const char* name, float clipLength = 1.0f) {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Create(std::string("Sounds/SFX/") + name, clipLength));
    return source;
  }

  testkit::SimulatedWorld sim;
};

TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLengthDividedByThePitch) {
  struct Case {
    float pitch, stillPlayingAt, stoppedAt;
  };
  // A 1 s clip lasts 1 / |pitch| seconds: 0.5 s at pitch 2, 2 s at 0.5, and 1 s at -1, where only
  // the size of the pitch matters. Each case looks 0.05 s before and after that end, which is
  // three frames of 1/60 s and so leaves room for frame rounding.
  const Case cases[] = {{1, 0.95f, 1.05f}, {2, 0.45f, 0.55f}, {0.5f, 1.95f, 2.05f}, {-1, 0.95f, 1.05f}};
  for (const Case& c : cases) {
    AudioSource* source = MakeSource("ui_result");
    source->SetPitch(c.pitch);
    source->Play();
    double start = sim.World().GetTime().ScaledTime();
    sim.StepUntil([&] { return sim.World().GetTime().ScaledTime() - start >= c.stillPlayingAt; });
    EXPECT_TRUE(source->IsPlaying()) << "pitch " << c.pitch;
    sim.StepUntil([&] { return sim.World().GetTime().ScaledTime() - start >= c.stoppedAt; });
    EXPECT_FALSE(source->IsPlaying()) << "pitch " << c.pitch;
  }
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndPitchZeroHoldsThePosition) {
  AudioSource* music = MakeSource("bgm_lobby", 2.0f);
  music->SetLoop(true);
  music->Play();
  // Five seconds of a 2 s loop are two full rounds plus 1 s, so the position reads 1 and not 5.
  sim.StepSeconds(5.0f);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_NEAR(music->GetTime(), 1.0f, 0.02f);

  music->SetPitch(0);  // the music "pause" of the audio manager
  sim.StepSeconds(1.0f);
  EXPECT_NEAR(music->GetTime(), 1.0f, 0.02f);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioSourceTest, ScaledTimeDrivesPlayback) {
  AudioSource* source = MakeSource("ui_exp", 1.0f);
  source->Play();
  Time::SetTimeScale(10);  // the result screen's fast-forward
  sim.Step(7);             // 7/60 s of frames, 1.17 s of scaled time
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
  // The source's own clip has length 0 and is never started, so IsPlaying below can be true only
  // through the one-shots.
  AudioSource* own = MakeSource("AudioManager", 0);
  auto button = AudioClip::Create("Sounds/SFX/ui_button", 0.2f);
  auto popup = AudioClip::Create("Sounds/SFX/ui_popup", 0.5f);
  own->PlayOneShot(button);
  own->PlayOneShot(popup);
  EXPECT_EQ(own->OneShotCount(), 2);
  EXPECT_TRUE(own->IsPlaying());
  // 0.3 s is past the 0.2 s button sound but short of the 0.5 s popup, which leaves one.
  sim.StepSeconds(0.3f);
  EXPECT_EQ(own->OneShotCount(), 1);
  own->Stop();
  EXPECT_FALSE(own->IsPlaying());
  own->PlayOneShot(nullptr);
  EXPECT_EQ(own->OneShotCount(), 0);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndPlayRestarts) {
  AudioSource* source = MakeSource("ui_exp", 2.0f);
  source->Play();
  sim.StepSeconds(0.5f);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  // The second spent paused must not count: the position is still 0.5 after UnPause, whereas Play
  // goes back to 0.
  sim.StepSeconds(1.0f);
  source->UnPause();
  EXPECT_NEAR(source->GetTime(), 0.5f, 0.02f);
  source->Play();
  EXPECT_FLOAT_EQ(source->GetTime(), 0);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceButThoseIgnoringIt) {
  AudioSource* tank = MakeSource("tank_idle", 1.0f);
  AudioSource* music = MakeSource("bgm_game", 1.0f);
  music->SetIgnoreListenerPause(true);
  tank->Play();
  music->Play();
  sim.StepSeconds(0.25f);
  AudioListener::SetPause(true);
  // A listener pause differs from Pause on the source: the tank still reports playing, but is
  // silent and stays at 0.25 s. The exempt music moves on to 0.75 s.
  sim.StepSeconds(0.5f);
  EXPECT_TRUE(tank->IsPlaying());
  EXPECT_FLOAT_EQ(tank->GetAudibleVolume(), 0);
  EXPECT_NEAR(tank->GetTime(), 0.25f, 0.02f);
  EXPECT_NEAR(music->GetTime(), 0.75f, 0.02f);
  AudioListener::SetPause(false);
  // The tank resumes from 0.25 s and reaches 0.75 s, while the music would be at 1.25 s and has
  // run past its 1 s clip.
  sim.StepSeconds(0.5f);
  EXPECT_NEAR(tank->GetTime(), 0.75f, 0.02f);
  EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioSourceTest, AudibleVolumeHonoursMuteListenerVolumeAndItsExemption) {
  AudioSource* button = MakeSource("ui_button", 5.0f);
  AudioSource* music = MakeSource("bgm_game", 5.0f);
  music->SetIgnoreListenerVolume(true);
  button->SetVolume(0.8f);
  button->Play();
  music->Play();
  AudioListener::SetVolume(0);  // effects switched off
  EXPECT_FLOAT_EQ(button->GetAudibleVolume(), 0);
  EXPECT_FLOAT_EQ(music->GetAudibleVolume(), 1);
  // Source and listener volume multiply: 0.8 * 0.5 = 0.4.
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(button->GetAudibleVolume(), 0.4f);
  music->SetMute(true);  // music switched off
  EXPECT_FLOAT_EQ(music->GetAudibleVolume(), 0);
  EXPECT_TRUE(music->IsPlaying());
  // Volumes above 1 are clamped when set.
  button->SetVolume(3);
  EXPECT_FLOAT_EQ(button->GetVolume(), 1);
}

TEST_F(AudioSourceTest, PositionalSourceFadesLinearlyBetweenItsDistances) {
  GameObject::Create("MainCamera")->AddComponent<AudioListener>();
  AudioSource* crown = MakeSource("crown_indicating", 5.0f);
  crown->SetSpatialBlend(1);
  crown->SetRolloffMode(AudioRolloffMode::Linear);
  crown->SetDistances(5, 25);
  crown->Play();
  struct Case {
    float distance, heard;
  };
  // Volume is full up to 5 and zero from 25 on. Between them it falls in a straight line, so at 15
  // it is (25 - 15) / (25 - 5) = 0.5.
  for (const Case& c : {Case{3, 1}, Case{5, 1}, Case{15, 0.5f}, Case{25, 0}, Case{40, 0}}) {
    crown->GetTransform().SetPosition({c.distance, 0, 0});
    EXPECT_NEAR(crown->GetAudibleVolume(), c.heard, 1e-5) << c.distance;
  }
  crown->SetSpatialBlend(0);  // non-positional: distance does not matter
  EXPECT_FLOAT_EQ(crown->GetAudibleVolume(), 1);
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlayAndDisablingStopsIt) {
  LogCapture log;
  AudioSource* source = MakeSource("tank_move", 5.0f);
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "can not play a disabled audio source on tank_move"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledWithAClip) {
  auto* idle = GameObject::Create("Tank")->AddComponent<AudioSource>();
  EXPECT_FALSE(idle->IsPlaying());  // no clip yet
  idle->SetClip(AudioClip::Create("Sounds/SFX/Tank/tank_idle", 2));
  idle->SetLoop(true);
  // The source was first enabled without a clip and so did not start. Switching the object off and
  // on enables it again, this time with a clip.
  idle->GetGameObject().SetActive(false);
  idle->GetGameObject().SetActive(true);
  EXPECT_TRUE(idle->IsPlaying());
}

}  // namespace
