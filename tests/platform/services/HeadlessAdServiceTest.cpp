/*
 * Steps a simulated world frame by frame and checks which events the headless ads raise, in which
 * order and in which frame. A load reports its result after a delay, and a show then plays out
 * over later frames; the outcome comes from a queue on the ad unit or, when that is empty, from
 * the service's script. The fixture initialises the service and attaches a recorder to the
 * rewarded video, and tests compare its lines with the expected sequence.
 */
#include "platform/services/HeadlessAdService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/platform/services/AdEventRecorder.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace platform::services {
namespace {

using servicestest::AdEventRecorder;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kRewardedUnit = "vorrak-ads-rewarded";
constexpr const char* kInterstitialUnit = "vorrak-ads-interstitial";

AdRequest TestDeviceRequest() {
  return AdRequest{{"vorrak-ads-test-device"}};
}

// Shared by the plain tests and the outcome table; a test that needs interstitial events attaches
// a recorder of its own.
class HeadlessAdServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    // Loads fail until the service has an application id, so this comes before anything else.
    ads.Initialize("vorrak-ads-app");
    recorder.Watch(ads.RewardedVideo());
  }
  // Loads the rewarded video and steps until it has loaded.
  void LoadRewarded() {
    ads.RewardedVideo().LoadAd(TestDeviceRequest(), kRewardedUnit);
    ASSERT_TRUE(sim.StepUntil([&] { return ads.RewardedVideo().IsLoaded(); }));
    // Drops the "loaded" line, so later checks see only what the show produces.
    recorder.Clear();
  }
  void StepUntilClosed() {
    // Stops in the frame of the close, because the last event is tested after each step. The empty
    // check keeps back() off an empty list.
    ASSERT_TRUE(
        sim.StepUntil([&] { return !recorder.Names().empty() && recorder.Names().back() == "closed"; }));
  }

  // Declared first because the service and the recorder are built from its world; members are
  // constructed in this order and destroyed in reverse.
  testkit::SimulatedWorld sim;
  HeadlessAdService ads{sim.World()};
  AdEventRecorder recorder{sim.World()};
};

TEST_F(HeadlessAdServiceTest, RewardedVideoLoadsThenRewardsAndClosesInLaterFrames) {
  HeadlessRewardedVideoAd& video = ads.RewardedVideo();
  video.LoadAd(TestDeviceRequest(), kRewardedUnit);
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_THAT(recorder.Timed(), IsEmpty());  // never inside the call

  sim.Step(6);  // the default load delay
  EXPECT_THAT(recorder.Timed(), ElementsAre("loaded@6"));
  EXPECT_TRUE(video.IsLoaded());
  EXPECT_EQ(video.Unit().LastUnitId(), kRewardedUnit);
  EXPECT_THAT(video.Unit().LastRequest().testDevices, ElementsAre("vorrak-ads-test-device"));

  recorder.Clear();
  // Called in frame 6. Showing uses the loaded video up at once, yet its events wait: opening in
  // 7, the reward at 7 + 30 = 37, the close in 38.
  video.Show();
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_TRUE(video.IsShowing());
  EXPECT_THAT(recorder.Timed(), IsEmpty());
  StepUntilClosed();
  // Opening and started in the next frame, the reward after the 30-frame watch, the close after it.
  EXPECT_THAT(recorder.Timed(), ElementsAre("opening@7", "started@7", "rewarded:coins:10@37", "closed@38"));
  EXPECT_FALSE(video.IsShowing());
  EXPECT_EQ(video.ShowCount(), 1);
}

struct OutcomeCase {
  AdOutcome outcome;
  std::vector<std::string> rewardedEvents;      // after a load and, when it loaded, a show
  std::vector<std::string> interstitialEvents;  // the same for an interstitial
};

class AdOutcomeTest : public HeadlessAdServiceTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdOutcomeTest, EachOutcomePlaysItsEventsInOrder) {
  engine::LogCapture log;  // the failed outcomes warn of the show with nothing loaded
  // Short delays keep the run small. For Fill, the load ends in frame 2, opening follows in 3, the
  // reward at 3 + 3 = 6 and the close in 7, well within the 12 frames stepped.
  ads.SetScript(AdScript{.outcome = GetParam().outcome, .loadDelayFrames = 2, .watchFrames = 3});
  HeadlessInterstitialAd& interstitial = ads.CreateInterstitial(kInterstitialUnit);
  // Kept apart from the fixture's recorder, as both ads run in the same frames and their lines
  // would mix.
  AdEventRecorder interstitialRecorder(sim.World());
  interstitialRecorder.Watch(interstitial);

  ads.RewardedVideo().LoadAd(TestDeviceRequest(), kRewardedUnit);
  interstitial.LoadAd(AdRequest{});
  sim.Step(2);
  // Called for the failed outcomes too, where it must add no event.
  ads.RewardedVideo().Show();
  interstitial.Show();
  sim.Step(10);

  EXPECT_EQ(recorder.Names(), GetParam().rewardedEvents);
  EXPECT_EQ(interstitialRecorder.Names(), GetParam().interstitialEvents);
}

// Interstitials have no started or rewarded event, so Fill and CloseEarly look the same for them.
// A click-through leaves the application but still earns the reward; only closing early loses it.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdOutcomeTest,
    testing::Values(OutcomeCase{AdOutcome::Fill,
                                {"loaded", "opening", "started", "rewarded:coins:10", "closed"},
                                {"loaded", "opening", "closed"}},
                    OutcomeCase{AdOutcome::CloseEarly,
                                {"loaded", "opening", "started", "closed"},
                                {"loaded", "opening", "closed"}},
                    OutcomeCase{AdOutcome::ClickThrough,
                                {"loaded", "opening", "started", "left", "rewarded:coins:10", "closed"},
                                {"loaded", "opening", "left", "closed"}},
                    OutcomeCase{AdOutcome::NoFill, {"failed:No fill."}, {"failed:No fill."}},
                    OutcomeCase{AdOutcome::Fail, {"failed:Network error."}, {"failed:Network error."}}));

TEST_F(HeadlessAdServiceTest, FailedLoadReportsTheMessageAndLeavesNothingToShow) {
  engine::LogCapture log;
  // Applies to the next load of this unit and leaves the service's script as it was.
  ads.RewardedVideo().Unit().QueueOutcome(AdOutcome::NoFill);
  ads.RewardedVideo().LoadAd(TestDeviceRequest(), kRewardedUnit);
  sim.Step(6);
  EXPECT_THAT(recorder.Timed(), ElementsAre("failed:No fill.@6"));
  EXPECT_FALSE(ads.RewardedVideo().IsLoaded());

  ads.RewardedVideo().Show();
  // Longer than the 32 frames a full show takes, so an event that came late would still be caught.
  sim.Step(40);
  EXPECT_THAT(recorder.Names(), ElementsAre("failed:No fill."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "rewarded video not shown: none is loaded"));
}

TEST_F(HeadlessAdServiceTest, ClosedBeforeTheRewardGivesOnlyTheClose) {
  ads.RewardedVideo().Unit().QueueOutcome(AdOutcome::CloseEarly);
  LoadRewarded();
  ads.RewardedVideo().Show();
  StepUntilClosed();
  EXPECT_THAT(recorder.Names(), ElementsAre("opening", "started", "closed"));
}

TEST_F(HeadlessAdServiceTest, QueuedOutcomesGoFirstThenTheStandingScript) {
  // The game retries failed loads; three failures, then a video.
  HeadlessRewardedVideoAd& video = ads.RewardedVideo();
  // A load takes one entry from the queue. Once the three are used, the default script fills the
  // fourth.
  for (int i = 0; i < 3; ++i) video.Unit().QueueOutcome(AdOutcome::Fail);
  // Retries from inside the failure event, so the new delay counts from that frame: failures in 6,
  // 12 and 18, then the video in 24.
  video.OnAdFailedToLoad().AddListener(
      [&](const std::string&) { video.LoadAd(TestDeviceRequest(), kRewardedUnit); });
  video.LoadAd(TestDeviceRequest(), kRewardedUnit);
  sim.Step(30);
  EXPECT_THAT(recorder.Timed(), ElementsAre("failed:Network error.@6", "failed:Network error.@12",
                                            "failed:Network error.@18", "loaded@24"));
  EXPECT_EQ(video.Unit().LoadCount(), 4);
}

TEST_F(HeadlessAdServiceTest, ALoadStartedInsideTheCloseEventLoadsTheNextVideo) {
  HeadlessRewardedVideoAd& video = ads.RewardedVideo();
  // The load is asked for while the close is still being reported, so the ad must already be free
  // to take it and must not reset it afterwards.
  video.OnAdClosed().AddListener([&] { video.LoadAd(TestDeviceRequest(), kRewardedUnit); });
  LoadRewarded();
  video.Show();
  StepUntilClosed();
  // Removes the first show's lines; the load began in the frame of the close and needs six more.
  recorder.Clear();
  sim.Step(6);
  EXPECT_THAT(recorder.Names(), ElementsAre("loaded"));
  EXPECT_TRUE(video.IsLoaded());
}

TEST_F(HeadlessAdServiceTest, ANewerLoadReplacesOneStillInFlight) {
  ads.RewardedVideo().LoadAd(TestDeviceRequest(), kRewardedUnit);
  // Halfway through the first load. The second starts in frame 3 and ends in 3 + 6 = 9; stepping
  // on to frame 15 shows that the first one's result in frame 6 never comes.
  sim.Step(3);
  ads.RewardedVideo().LoadAd(TestDeviceRequest(), kRewardedUnit);
  sim.Step(12);
  EXPECT_THAT(recorder.Timed(), ElementsAre("loaded@9"));
}

TEST_F(HeadlessAdServiceTest, LoadsAreRefusedBeforeInitialisationAndWithoutAUnitId) {
  HeadlessAdService fresh(sim.World());
  AdEventRecorder freshRecorder(sim.World());
  freshRecorder.Watch(fresh.RewardedVideo());
  {
    // The inner scope ends the capture before the loads begin.
    engine::LogCapture log;
    // An empty id leaves the service uninitialised, so the next load fails; a later call with a
    // real id still works.
    fresh.Initialize("");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "needs an application id"));
  }
  fresh.RewardedVideo().LoadAd(TestDeviceRequest(), kRewardedUnit);
  sim.Step(6);
  fresh.Initialize("vorrak-ads-app");
  // A refused load reports through the failure event like any other, so a listener that retries on
  // failure hears of it.
  fresh.RewardedVideo().LoadAd(TestDeviceRequest(), "");
  sim.Step(6);
  fresh.RewardedVideo().LoadAd(TestDeviceRequest(), kRewardedUnit);
  sim.Step(6);
  EXPECT_THAT(freshRecorder.Names(), ElementsAre("failed:The ad service is not initialised.",
                                                 "failed:Invalid ad unit id.", "loaded"));
}

TEST_F(HeadlessAdServiceTest, AListenerBoundToADestroyedOwnerIsDropped) {
  engine::GameObject* owner = engine::GameObject::Create("AdmobManager");
  int closes = 0;
  // Tied to the owner's lifetime, unlike the recorder's listeners.
  ads.RewardedVideo().OnAdClosed().AddListener(owner, [&] { ++closes; });
  LoadRewarded();
  ads.RewardedVideo().Show();
  // Destroyed after the show starts but before the close, so the listener exists when the ad
  // begins and must be gone when it ends.
  engine::Destroy(owner);
  StepUntilClosed();
  EXPECT_EQ(closes, 0);
  // The dead listener is removed from the list, not merely skipped.
  EXPECT_EQ(ads.RewardedVideo().OnAdClosed().ListenerCount(), 1u);  // the recorder's alone
}

TEST_F(HeadlessAdServiceTest, EachInterstitialIsItsOwnAdAndFollowsLaterScripts) {
  HeadlessInterstitialAd& first = ads.CreateInterstitial(kInterstitialUnit);
  // Changed after the first ad was created, to show that ads look the script up later instead of
  // keeping the one they were made with.
  ads.SetScript(AdScript{.outcome = AdOutcome::NoFill});
  // first is used again below, so creating another ad must leave earlier references valid.
  HeadlessInterstitialAd& second = ads.CreateInterstitial(kInterstitialUnit);
  EXPECT_NE(&first, &second);
  ASSERT_EQ(ads.Interstitials().size(), 2u);

  AdEventRecorder firstRecorder(sim.World());
  firstRecorder.Watch(first);
  first.LoadAd(AdRequest{});
  second.LoadAd(AdRequest{});
  sim.Step(6);
  EXPECT_THAT(firstRecorder.Names(), ElementsAre("failed:No fill."));  // the script changed for both
  EXPECT_EQ(first.UnitId(), kInterstitialUnit);
  // The last request is the empty one passed in; no test device is added to it.
  EXPECT_THAT(first.Unit().LastRequest().testDevices, IsEmpty());
}

TEST(AdScript, OutcomeNamesOfTheCommandLine) {
  EXPECT_EQ(ParseAdOutcome("fill"), AdOutcome::Fill);
  EXPECT_EQ(ParseAdOutcome("no-fill"), AdOutcome::NoFill);
  EXPECT_EQ(ParseAdOutcome("close-early"), AdOutcome::CloseEarly);
  EXPECT_EQ(ParseAdOutcome("fail"), AdOutcome::Fail);
  EXPECT_EQ(ParseAdOutcome("click"), AdOutcome::ClickThrough);
  // Names are case-sensitive, and an unknown or empty one gives no value instead of a default
  // outcome.
  EXPECT_EQ(ParseAdOutcome("Fill"), std::nullopt);
  EXPECT_EQ(ParseAdOutcome(""), std::nullopt);
}

}  // namespace
}  // namespace platform::services
