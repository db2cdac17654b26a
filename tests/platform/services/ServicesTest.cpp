/*
 * Checks how the platform services are found and replaced. Services::Current() follows the current
 * simulated world, so a new world starts with fresh headless services and an old world's records
 * are gone. A test can swap in its own implementation while references handed out earlier stay
 * usable. The remaining tests tie the services to their surroundings: ads progress with the
 * world's frames, and the device identifier is stored in the folder opened for preferences.
 */
#include "platform/services/Services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/core/PreferenceStore.h"
#include "platform/services/DeviceIdFile.h"
#include "platform/services/HeadlessAdService.h"
#include "platform/services/HeadlessAnalyticsEvents.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace platform::services {
namespace {

namespace fs = std::filesystem;

// A test double: keeps what it was told, answers nothing.
class RecordingAnalytics : public AnalyticsEvents {
 public:
  void LogEvent(const std::string& name) override { names.push_back(name); }
  void LogEvent(const std::string& name, const std::string&, const std::string&) override {
    names.push_back(name);
  }
  std::vector<std::string> names;
};

TEST(Services, EachWorldHasItsOwnHeadlessServices) {
  AdService* first = nullptr;
  {
    testkit::SimulatedWorld sim;
    first = &Services::Current().Ads();
    EXPECT_EQ(&Services::Current().Ads(), first);
    // The pointer form of the cast gives null for another type, which the check can report; the
    // reference form used below would throw instead.
    EXPECT_NE(dynamic_cast<HeadlessAdService*>(first), nullptr);
    Services::Current().Analytics().LogEvent("vorrak_manager_awake");
    EXPECT_EQ(dynamic_cast<HeadlessAnalyticsEvents&>(Services::Current().Analytics()).Events().size(), 1u);
  }
  testkit::SimulatedWorld next;
  // An empty event list shows that the service is new. Comparing addresses would not, since freed
  // memory can be handed out again.
  EXPECT_TRUE(dynamic_cast<HeadlessAnalyticsEvents&>(Services::Current().Analytics()).Events().empty());
}

TEST(Services, ATestDoubleReplacesTheStandInAndTheOldOneStaysUsable) {
  testkit::SimulatedWorld sim;
  Services& services = Services::Current();
  AnalyticsEvents& before = services.Analytics();

  auto recording = std::make_unique<RecordingAnalytics>();
  // Taken before the move, which leaves the pointer null. The object itself stays where it is, so
  // the reference remains good.
  RecordingAnalytics& double_ = *recording;
  services.SetAnalytics(std::move(recording));
  services.Analytics().LogEvent("gold_rush", "is_reward_ads", "false");
  EXPECT_EQ(double_.names, std::vector<std::string>{"gold_rush"});

  before.LogEvent("still_alive");  // a reference handed out before the swap does not dangle
  // Passing null takes the double out of use, and Analytics() must still return a service.
  services.SetAnalytics(nullptr);
  EXPECT_NE(&services.Analytics(), &double_);
}

TEST(Services, HeadlessAdsRunOnTheWorldsFrames) {
  testkit::SimulatedWorld sim;
  AdService& ads = Services::Current().Ads();
  ads.Initialize("vorrak-ads-app");
  bool loaded = false;
  ads.RewardedVideo().OnAdLoaded().AddListener([&] { loaded = true; });
  ads.RewardedVideo().LoadAd(AdRequest{}, "vorrak-ads-rewarded");
  // The limit of 60 frames makes a load that never finishes fail the test instead of hanging it.
  EXPECT_TRUE(sim.StepUntil([&] { return loaded; }, 60));
}

TEST(Services, TheDeviceIdLivesBesideThePreferences) {
  const fs::path dir = fs::temp_directory_path() / ("vorrak-services-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string id;
  {
    testkit::SimulatedWorld sim;
    // Opened before the device service is first asked, so that the identifier file lands in this
    // folder.
    engine::Preferences::Open(dir);
    id = Services::Current().Device().UniqueIdentifier();
  }
  EXPECT_TRUE(DeviceIdFile::IsValid(id));
  EXPECT_TRUE(fs::exists(dir / DeviceIdFile::kFileName));
  {
    // A second world on the same folder stands for the next run and must read the stored
    // identifier back.
    testkit::SimulatedWorld sim;
    engine::Preferences::Open(dir);
    EXPECT_EQ(Services::Current().Device().UniqueIdentifier(), id);
  }
  {
    testkit::SimulatedWorld elsewhere;  // a world without a data folder keeps its own identifier
    const std::string other = Services::Current().Device().UniqueIdentifier();
    EXPECT_TRUE(DeviceIdFile::IsValid(other));
    EXPECT_NE(other, id);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform::services
