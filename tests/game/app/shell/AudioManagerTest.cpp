/*
 * Checks background music, named loops, one-shot sounds and the two mute switches of the audio
 * manager. Register creates the manager and its entries; music is then addressed by registration
 * order, and loops by key. Muting music acts on the music sources, while muting effects sets the
 * global listener volume to 0, which the music ignores. Both switches are stored as preferences,
 * so a test that needs a stored state writes it before the manager exists.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/PreferenceStore.h"
#include "game/app/shell/AudioManager.h"
#include "tests/game/app/shell/ShellFixture.h"

using engine::LogLevel;

namespace {

// The manager as the game-wide manager registers it at start-up.
class AudioManagerTest : public shelltest::ShellTest {
 protected:
  // The order of the two music calls fixes their indices: 0 is game and 1 is lobby. The step runs
  // the manager's first frame, in which the stored effects switch is applied.
  void Register() {
    audio = AudioManager::GetSharedInstance();
    game = audio->AddBgmAudioClip("Sounds/BGM/bgm_game", true);
    lobby = audio->AddBgmAudioClip("Sounds/BGM/bgm_lobby", true);
    audio->Add2DAudioClip("Sounds/SFX/ui_exp", "TankExpLoop", 1.0f, true);
    audio->Add2DAudioClip("Sounds/SFX/ui_point", "PointLoop", 1.0f, true);
    sim.Step();
  }
  // The source on the manager's own object, which plays the fire-and-forget sounds. Named loops
  // sit on child objects instead, so they do not show up here.
  engine::AudioSource* Own() const { return audio->GetComponent<engine::AudioSource>(); }

  AudioManager* audio = nullptr;
  engine::AudioSource* game = nullptr;
  engine::AudioSource* lobby = nullptr;
};

TEST_F(AudioManagerTest, OneManagerForTheRunOnAPersistentObject) {
  Register();
  EXPECT_EQ(AudioManager::GetSharedInstance(), audio);
  EXPECT_EQ(audio->GetGameObject().GetName(), "AudioManager");
  EXPECT_TRUE(audio->GetGameObject().IsPersistent());
  EXPECT_EQ(AudioManager::_bgmAudioSourceList->size(), 2u);
  EXPECT_FALSE(game->IsPlaying());  // registering plays nothing
}

TEST_F(AudioManagerTest, PlayingTheSameEntryKeepsItAndAnotherEntryReplacesIt) {
  Register();
  audio->PlayBGM(0, 1.0f);
  sim.StepSeconds(1.0f);
  float position = game->GetTime();
  // Asking for the entry that already plays changes nothing: the position is not reset and the new
  // pitch of 2 is ignored.
  audio->PlayBGM(0, 2.0f);
  EXPECT_FLOAT_EQ(game->GetTime(), position);
  EXPECT_FLOAT_EQ(game->GetPitch(), 1.0f);
  audio->PlayBGM(1, 1.0f);
  EXPECT_FALSE(game->IsPlaying());
  EXPECT_TRUE(lobby->IsPlaying());
  EXPECT_EQ(audio->GetPlayingBgmIndex(), 1);
  audio->StopBGM();
  // An index of -1 means that no music entry is playing.
  EXPECT_EQ(audio->GetPlayingBgmIndex(), -1);
}

TEST_F(AudioManagerTest, MusicMuteActsAtOnceIsStoredAndAppliesToLaterEntries) {
  Register();
  audio->PlayBGM(0, 1.0f);
  audio->SetMute(true);
  // The default passed here is the opposite of the expected value, so a key that was never written
  // fails the check. The read after unmuting does the same with 1.
  EXPECT_EQ(engine::Preferences::GetInt("IsBgmMute", 0), 1);
  EXPECT_TRUE(audio->IsBgmMute());
  EXPECT_EQ(game->GetAudibleVolume(), 0.0f);
  // The mute is a state of the manager and not only of the source that was playing, so an entry
  // started later must take it too.
  audio->PlayBGM(1, 1.0f);
  EXPECT_TRUE(lobby->IsMute());
  audio->SetMute(false);
  EXPECT_EQ(engine::Preferences::GetInt("IsBgmMute", 1), 0);
  EXPECT_GT(lobby->GetAudibleVolume(), 0.0f);
}

TEST_F(AudioManagerTest, EffectsMuteSilencesSoundsButNotMusic) {
  Register();
  audio->PlayBGM(0, 1.0f);
  audio->SetSfxMute(true);
  // The last argument is false, so this sound follows the listener volume. With the listener at 0
  // it still plays but cannot be heard.
  audio->PlaySimpleSound("Sounds/SFX/ui_button", 1.0f, false);
  EXPECT_EQ(engine::Preferences::GetInt("IsSfxMute", 0), 1);
  EXPECT_EQ(engine::AudioListener::GetVolume(), 0.0f);
  EXPECT_TRUE(Own()->IsPlaying());
  EXPECT_EQ(Own()->GetAudibleVolume(), 0.0f);
  EXPECT_EQ(game->GetAudibleVolume(), 1.0f);
}

TEST_F(AudioManagerTest, MusicMutedWithEffectsOnIsTheReverse) {
  // Written before Register, because the manager takes its music switch from the stored value.
  engine::Preferences::SetInt("IsBgmMute", 1);
  Register();
  audio->PlayBGM(0, 1.0f);
  audio->PlaySimpleSound("Sounds/SFX/ui_button", 1.0f, false);
  EXPECT_EQ(game->GetAudibleVolume(), 0.0f);
  EXPECT_EQ(Own()->GetAudibleVolume(), 1.0f);
}

TEST_F(AudioManagerTest, TheStoredEffectsSwitchAppliesBeforeTheFirstFrame) {
  engine::Preferences::SetInt("IsSfxMute", 1);
  // Register is not used here because it steps a frame. Creating the manager leaves the listener
  // at 1, and the stored switch takes effect only in the step.
  AudioManager::GetSharedInstance();
  EXPECT_EQ(engine::AudioListener::GetVolume(), 1.0f);
  sim.Step();
  EXPECT_EQ(engine::AudioListener::GetVolume(), 0.0f);
}

TEST_F(AudioManagerTest, MusicVolumeZeroSilencesWithoutTheMutePreference) {
  Register();
  audio->PlayBGM(0, 1.0f);
  audio->SetBgmVolume(0);
  EXPECT_EQ(game->GetAudibleVolume(), 0.0f);
  // A volume of 0 and the mute switch are separate states: the volume is kept for later entries,
  // but no mute preference is written.
  EXPECT_FALSE(engine::Preferences::HasKey("IsBgmMute"));
  audio->PlayBGM(1, 1.0f);
  EXPECT_EQ(lobby->GetVolume(), 0.0f);
}

TEST_F(AudioManagerTest, FadeOfZeroSecondsSetsTheTargetInTheCall) {
  Register();
  audio->PlayBGM(0, 1.0f);
  // The arguments are the entry, the target volume and the duration. No step follows, so with a
  // duration of 0 the volume must be set before the call returns.
  audio->FadeBgm(0, 0.25f, 0);
  EXPECT_FLOAT_EQ(game->GetVolume(), 0.25f);
}

TEST_F(AudioManagerTest, FadeMovesFromTheStartVolumeAndEndsExactlyOnTheTarget) {
  Register();
  audio->PlayBGM(0, 1.0f);
  audio->FadeBgm(0, 0.0f, 1.0f);
  EXPECT_LT(game->GetVolume(), 1.0f);  // the first step runs in the call's frame
  sim.StepSeconds(0.5f);
  // Halfway through a fade from 1 to 0 the volume is about 0.5; the tolerance of 0.05 equals three
  // frames at 60 a second.
  EXPECT_NEAR(game->GetVolume(), 0.5f, 0.05f);
  sim.StepSeconds(0.6f);
  // An exact comparison: the last step must set the target itself, as a sum of small frame steps
  // could end slightly beside it.
  EXPECT_EQ(game->GetVolume(), 0.0f);
}

TEST_F(AudioManagerTest, FadeInStartsSilentAndReachesTheMusicVolume) {
  Register();
  engine::AudioSource* entry = audio->PlayBgmWithFadeIn(1, 0.5f);
  EXPECT_EQ(entry, lobby);
  EXPECT_TRUE(lobby->IsPlaying());
  // Not compared with 0 because the first fade step may already have run: at 60 frames a second,
  // one frame of a half-second fade adds about 0.03.
  EXPECT_LT(lobby->GetVolume(), 0.1f);
  sim.StepSeconds(0.6f);
  EXPECT_EQ(lobby->GetVolume(), 1.0f);
}

TEST_F(AudioManagerTest, NamedLoopsPlayAndStopByKey) {
  Register();
  engine::AudioClipPtr clip = audio->PlayAudioSource("TankExpLoop");
  ASSERT_NE(clip, nullptr);
  // The clip is named after its resource path, while the object that holds the source is named
  // after the key.
  EXPECT_EQ(clip->GetName(), "Sounds/SFX/ui_exp");
  engine::AudioSource* source = audio->GetAudioSource("TankExpLoop");
  EXPECT_EQ(source->GetGameObject().GetName(), "TankExpLoop");
  EXPECT_EQ(source->GetTransform().Parent(), &audio->GetTransform());
  sim.StepSeconds(2.0f);  // longer than the clip: it loops
  EXPECT_TRUE(audio->GetIsAudioSourcePlaying("TankExpLoop"));
  audio->StopAudioSource("TankExpLoop");
  EXPECT_FALSE(audio->GetIsAudioSourcePlaying("TankExpLoop"));
  EXPECT_FALSE(audio->GetIsAudioSourcePlaying("PointLoop"));
}

TEST_F(AudioManagerTest, FireAndForgetSoundsOverlapAtTheLastVolume) {
  Register();
  audio->PlaySimpleSound("Sounds/SFX/ui_button", 1.0f, false);
  audio->PlaySimpleSound("Sounds/SFX/ui_popup", 0.5f, true);
  EXPECT_EQ(Own()->OneShotCount(), 2);
  // Both sounds share one source, so its volume is that of the latest call, also for the first
  // sound if it is still playing.
  EXPECT_EQ(Own()->GetVolume(), 0.5f);
  EXPECT_TRUE(Own()->GetIgnoreListenerVolume());
  EXPECT_EQ(Own()->GetMaxDistance(), 100000.0f);
  sim.StepSeconds(0.5f);
  EXPECT_EQ(Own()->OneShotCount(), 0);
}

TEST_F(AudioManagerTest, CallerErrorsLogAndChangeNothing) {
  Register();
  engine::AudioSource* first = audio->GetAudioSource("PointLoop");
  // A key that is taken gives null, and the source registered first stays in place, so pointers
  // callers already hold remain the registered ones.
  EXPECT_EQ(audio->Add2DAudioClip("Sounds/SFX/ui_exp", "PointLoop", 1.0f, false), nullptr);
  EXPECT_EQ(audio->GetAudioSource("PointLoop"), first);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "key : PointLoop is registered already"));

  EXPECT_EQ(audio->PlayAudioSource("NoSuchKey"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "key : NoSuchKey is not registered"));

  // With two entries the valid indices are 0 and 1, so these calls miss on both sides, and neither
  // starts any music.
  audio->PlayBGM(5, 1.0f);
  audio->PlayBGM(-1, 1.0f);
  EXPECT_EQ(audio->GetPlayingBgmIndex(), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No music entry 5"));
}

TEST_F(AudioManagerTest, ASourceWithoutAClipSaysSoByKey) {
  Register();
  // A clip that cannot be found does not stop the registration: the key exists, but its source has
  // no clip.
  audio->Add2DAudioClip("Sounds/SFX/no_such_sound", "Silent", 1.0f, false);
  EXPECT_EQ(audio->PlayAudioSource("Silent"), nullptr);
  EXPECT_FALSE(audio->GetIsAudioSourcePlaying("Silent"));
  // One line comes from the attempt to play and one from the question whether it is playing.
  EXPECT_EQ(log.Count("key : Silent\tAudioClip is null"), 2);
}

TEST_F(AudioManagerTest, APositionalOneShotRemovesItsObjectAfterTheClip) {
  Register();
  audio->PlaySimple3DSound("Sounds/SFX/ui_button", {3, 0, 4});  // 0.18 s
  engine::GameObject* object = sim.World().Find("OneShotAudio");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<engine::AudioSource>()->GetSpatialBlend(), 1.0f);
  // The handle turns false once the object is gone, whereas the raw pointer would be left
  // dangling.
  engine::Handle<engine::GameObject> handle(object);
  // The object outlives its clip of 0.18 seconds by about one second: it is still there after 1.1
  // and gone by 1.3.
  sim.StepSeconds(1.1f);
  EXPECT_TRUE(handle);
  sim.StepSeconds(0.2f);
  EXPECT_FALSE(handle);
}

}  // namespace
