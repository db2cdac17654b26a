/*
 * Runs the ad manager against a headless ad service whose script decides how loads and shows turn
 * out, and checks callbacks, sound and reload timing. Each test begins with Start, which installs
 * the service and creates the managers. ShowAd then records the callbacks by name in events, and
 * WaitFor steps frames until a name appears. Sound is judged by two values, the music source's
 * volume and the global listener volume. Both go to 0 for a video and return about a tenth of a
 * second after it closes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "game/app/shell/AdmobManager.h"
#include "game/app/shell/AudioManager.h"
#include "platform/services/HeadlessAdService.h"
#include "platform/services/Services.h"
#include "tests/game/app/shell/ShellFixture.h"

namespace {

// An empty component that serves as host for a coroutine, so that destroying its object stops the
// routine.
class RoutineOwner : public engine::Component {};

using platform::services::AdOutcome;
using platform::services::AdScript;

// Ads play out over frames as the headless service's script says: a load takes 6 frames, a video
// rewards after 30 frames on screen and closes a frame later.
class AdmobManagerTest : public shelltest::ShellTest {
 protected:
  // The service and the ad ids are put in place before the ad manager is first requested, so that
  // its first loads use them. The closing step runs the first frame, after which both kinds of ad
  // have been requested.
  void Start(AdOutcome outcome) {
    AdScript script;
    script.outcome = outcome;
    auto service = std::make_unique<platform::services::HeadlessAdService>(sim.World(), script);
    // Taken before the move, which leaves the local pointer empty. The services registry owns the
    // object from then on, and ads only borrows it.
    ads = service.get();
    platform::services::Services::Current().SetAds(std::move(service));
    AdmobManager::UseAdIds({"app", "rewarded-unit", "interstitial-unit", "test-device"});
    audio = AudioManager::GetSharedInstance();
    music = audio->AddBgmAudioClip("Sounds/BGM/bgm_lobby", true);
    admob = AdmobManager::GetSharedInstance();
    sim.Step();
  }
  void ShowAd() {
    admob->ShowAd([this] { events.push_back("complete"); }, [this] { events.push_back("close"); },
                  [this] { events.push_back("failed"); });
  }
  // Gives false when the frames run out first. The default of 120 frames is two seconds at 60
  // frames a second, enough for a load of 6 frames and a video of about 31.
  bool WaitFor(const char* event, int frames = 120) {
    return sim.StepUntil([&] { return std::find(events.begin(), events.end(), event) != events.end(); },
                         frames);
  }
  platform::services::HeadlessRewardedVideoAd& Video() { return ads->RewardedVideo(); }
  // Calling front on an empty list is undefined, so this may be used only after Start, when the
  // manager has created its interstitial.
  platform::services::HeadlessInterstitialAd& Interstitial() { return *ads->Interstitials().front(); }

  platform::services::HeadlessAdService* ads = nullptr;
  AudioManager* audio = nullptr;
  engine::AudioSource* music = nullptr;
  AdmobManager* admob = nullptr;
  std::vector<std::string> events;
};

TEST_F(AdmobManagerTest, StartUpLoadsBothKindsWithTheirUnitsAndTheTestDevice) {
  Start(AdOutcome::Fill);
  EXPECT_EQ(ads->AppId(), "app");
  EXPECT_EQ(Video().Unit().LastUnitId(), "rewarded-unit");
  EXPECT_EQ(Video().Unit().LastRequest().testDevices, std::vector<std::string>{"test-device"});
  EXPECT_EQ(Interstitial().UnitId(), "interstitial-unit");
  // Only the video request carries the test device; the interstitial request goes out without one.
  EXPECT_TRUE(Interstitial().Unit().LastRequest().testDevices.empty());
  sim.Step(6);
  EXPECT_TRUE(Video().IsLoaded());
  EXPECT_TRUE(log.Contains("Rewarded Ad Loaded"));
  EXPECT_TRUE(log.Contains("HandleAdLoaded event received"));
}

TEST_F(AdmobManagerTest, ALoadedVideoShowsAtOnceRewardsThenClosesAndTheSoundComesBack) {
  Start(AdOutcome::Fill);
  sim.Step(6);
  audio->PlayBGM(0, 1.0f);
  ShowAd();
  EXPECT_TRUE(Video().IsShowing());
  EXPECT_EQ(music->GetVolume(), 0.0f);
  EXPECT_EQ(engine::AudioListener::GetVolume(), 0.0f);
  ASSERT_TRUE(WaitFor("close"));
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "close"}));
  EXPECT_EQ(music->GetVolume(), 0.0f);  // a tenth of a second later
  sim.StepSeconds(0.12f);
  EXPECT_EQ(music->GetVolume(), 1.0f);
  EXPECT_EQ(engine::AudioListener::GetVolume(), 1.0f);
  // One load at start-up and one after the close make two.
  EXPECT_EQ(Video().Unit().LoadCount(), 2);  // the next one loads
}

TEST_F(AdmobManagerTest, ClosingBeforeTheRewardRunsOnlyTheCloseCallback) {
  Start(AdOutcome::CloseEarly);
  sim.Step(6);
  ShowAd();
  ASSERT_TRUE(WaitFor("close"));
  // Ten more frames give a late reward or failure callback time to appear in the list.
  sim.Step(10);
  EXPECT_EQ(events, std::vector<std::string>{"close"});
}

TEST_F(AdmobManagerTest, NoVideoForTheWholeWaitFailsAfterAboutFiveSeconds) {
  Start(AdOutcome::NoFill);
  ShowAd();
  sim.StepSeconds(5.0f);
  EXPECT_TRUE(events.empty());
  // Twelve more frames are 0.2 seconds, so the failure has to fall between about 5.0 and 5.2
  // seconds after the request.
  ASSERT_TRUE(WaitFor("failed", 12));
  // The clock also counts the single frame stepped in Start, which is where the extra sixtieth of
  // a second comes from.
  EXPECT_NEAR(engine::Time::Elapsed(), 5.1f + 1.0f / 60, 0.05f);
  // Another second shows that the failure callback runs once and that the wait does not start
  // again.
  sim.StepSeconds(1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
  EXPECT_EQ(music->GetVolume(), 1.0f);  // the sound was never touched
  EXPECT_FALSE(admob->IsShowingAd());
}

TEST_F(AdmobManagerTest, AVideoThatLoadsDuringTheWaitIsShown) {
  Start(AdOutcome::Fill);
  ShowAd();  // before the first load has finished
  EXPECT_FALSE(Video().IsShowing());
  // The first load needs 6 frames, so 30 leave room for the waiting routine to notice the video
  // and show it.
  ASSERT_TRUE(sim.StepUntil([&] { return Video().IsShowing(); }, 30));
  ASSERT_TRUE(WaitFor("close"));
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "close"}));
}

// Two screens asking at nearly the same time must not lose the first one's callbacks.
TEST_F(AdmobManagerTest, AShowAskedWhileAnotherWaitsOrPlaysFailsAtOnce) {
  Start(AdOutcome::Fill);
  ShowAd();
  admob->ShowAd([this] { events.push_back("second complete"); }, nullptr,
                [this] { events.push_back("second failed"); });
  // There is no step before this check: the refusal comes within the call itself, and the first
  // request keeps its own callbacks for later.
  EXPECT_EQ(events, std::vector<std::string>{"second failed"});
  ASSERT_TRUE(WaitFor("close"));
  EXPECT_EQ(events, (std::vector<std::string>{"second failed", "complete", "close"}));
  EXPECT_FALSE(admob->IsShowingAd());
}

// The chest reveal runs the show routine on itself; leaving the scene stops it mid-wait.
TEST_F(AdmobManagerTest, AShowStoppedWithTheScreenThatRanItFreesTheSlot) {
  Start(AdOutcome::NoFill);
  engine::Component* screen = engine::GameObject::Create("ChestOpenUI")->AddComponent<RoutineOwner>();
  // The routine is hosted by the screen and not by the manager, so it ends with the screen's
  // object. It takes the show slot as soon as it starts, before a frame is stepped.
  screen->StartCoroutine(admob->ShowAdCoroutine(nullptr, nullptr, nullptr), "ShowAdCoroutine");
  EXPECT_TRUE(admob->IsShowingAd());
  engine::Destroy(&screen->GetGameObject());
  sim.Step();
  // The routine never got to its normal end, so the slot must be released when the routine is
  // stopped. Otherwise later requests would be refused as overlapping.
  EXPECT_FALSE(admob->IsShowingAd());
}

TEST_F(AdmobManagerTest, ARepeatedRewardEventGrantsOnce) {
  Start(AdOutcome::CloseEarly);
  sim.Step(6);
  ShowAd();
  // The CloseEarly script sends no reward of its own, so the two direct calls are the only reward
  // events. The second must not run the callback again.
  admob->HandleRewardBasedVideoRewarded({"coins", 10});
  admob->HandleRewardBasedVideoRewarded({"coins", 10});
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(AdmobManagerTest, WithEffectsMutedOnlyTheMusicGoesDownAndUp) {
  Start(AdOutcome::Fill);
  audio->SetSfxMute(true);
  sim.Step(6);
  ShowAd();
  EXPECT_EQ(music->GetVolume(), 0.0f);
  EXPECT_EQ(engine::AudioListener::GetVolume(), 0.0f);
  ASSERT_TRUE(WaitFor("close"));
  sim.StepSeconds(0.12f);
  EXPECT_EQ(music->GetVolume(), 1.0f);
  // The listener was already at 0 before the ad because effects are muted. Putting it back to 1
  // after the ad would undo the player's setting, so only the music returns.
  EXPECT_EQ(engine::AudioListener::GetVolume(), 0.0f);
}

TEST_F(AdmobManagerTest, FailedLoadsRetryAfterAGrowingDelay) {
  Start(AdOutcome::Fail);
  const std::string failure =
      "HandleRewardBasedVideoFailedToLoad event received with message: Network error.";
  std::vector<float> failedAt, loadedAt;  // scaled seconds
  // The start-up load is the baseline, so the loop below records reloads only.
  int loads = Video().Unit().LoadCount();
  while (loadedAt.size() < 3) {
    sim.Step();
    float now = engine::Time::Elapsed();
    // A rise in the count of failure lines marks the frame of a failed load, and a rise in the
    // load count marks the retry. Both lists grow in step, so entries with the same index belong
    // together.
    if (log.Count(failure) > static_cast<int>(failedAt.size())) failedAt.push_back(now);
    if (Video().Unit().LoadCount() > loads) {
      loads = Video().Unit().LoadCount();
      loadedAt.push_back(now);
    }
  }
  // The wait starts at 0.1 seconds and grows by 5 with each retry: 0.1, 5.1, 10.1. After the third
  // retry the stored delay is already 15.1, the wait for the next failure.
  EXPECT_NEAR(loadedAt[0] - failedAt[0], 0.1f, 0.02f);
  EXPECT_NEAR(loadedAt[1] - failedAt[1], 5.1f, 0.02f);
  EXPECT_NEAR(loadedAt[2] - failedAt[2], 10.1f, 0.02f);
  EXPECT_FLOAT_EQ(admob->GetLoadDelay(), 15.1f);
}

TEST_F(AdmobManagerTest, AShownVideoRestartsTheRetryDelayAtZero) {
  Start(AdOutcome::Fail);
  // One Fill is queued ahead of the script's Fail, so a single video can be shown while the loads
  // after it fail again.
  Video().Unit().QueueOutcome(AdOutcome::Fill);
  sim.Step(6);
  ShowAd();
  ASSERT_TRUE(WaitFor("close"));
  EXPECT_EQ(admob->GetLoadDelay(), 0.0f);
  int loads = Video().Unit().LoadCount();
  sim.Step(7);  // the new load fails and retries at once
  EXPECT_EQ(Video().Unit().LoadCount(), loads + 1);
  // The retry without delay has added its 5 seconds to 0, not to the 0.1 that a fresh manager
  // starts from.
  EXPECT_FLOAT_EQ(admob->GetLoadDelay(), 5.0f);
}

TEST_F(AdmobManagerTest, TheInterstitialSilencesTheGameAndReloadsWhenClosed) {
  Start(AdOutcome::Fill);
  sim.Step(6);
  admob->ShowInterstitial();
  EXPECT_TRUE(Interstitial().IsShowing());
  EXPECT_EQ(music->GetVolume(), 0.0f);
  ASSERT_TRUE(sim.StepUntil([&] { return !Interstitial().IsShowing(); }, 60));
  EXPECT_TRUE(log.Contains("HandleAdOpened event received"));
  // The reload has already been requested by the frame in which the ad is first seen closed.
  EXPECT_EQ(Interstitial().Unit().LoadCount(), 2);
  sim.StepSeconds(0.12f);
  EXPECT_EQ(music->GetVolume(), 1.0f);
}

TEST_F(AdmobManagerTest, AnInterstitialThatFailedIsNeitherShownNorRetried) {
  Start(AdOutcome::Fail);
  sim.Step(6);
  EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: Network error."));
  admob->ShowInterstitial();
  EXPECT_FALSE(Interstitial().IsShowing());
  // With nothing to show, the sound must stay up, since no close event would come to restore it.
  EXPECT_EQ(music->GetVolume(), 1.0f);
  // Thirty seconds outlast the first three retry delays of a video, 15.3 in sum, and the
  // interstitial still has only its start-up load.
  sim.StepSeconds(30.0f);
  EXPECT_EQ(Interstitial().Unit().LoadCount(), 1);
}

}  // namespace
