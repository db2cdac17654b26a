#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"
#include "game/app/shell/Action.h"
#include "platform/services/AdRequest.h"

namespace platform::services {
class InterstitialAd;
class RewardedVideoAd;
struct AdReward;
}  // namespace platform::services
namespace platform::settings {
class DeploymentSettings;
}

// The run's link to the advertising service: keeps a rewarded video and an interstitial loading
// from start-up on, shows them when asked and silences the game while one is on screen, bringing
// the sound back 0.1 s after it closes. A failed rewarded-video load retries after a delay that
// grows by 5 s with each failure and restarts at 0 after a video has been shown.
class AdmobManager : public engine::Component {
 public:
  static constexpr float kShowWaitStep = 0.1f;   // seconds between checks for a loaded video
  static constexpr float kShowWaitLimit = 5.0f;  // the wait counter at which a show gives up
  static constexpr float kLoadDelayStep = 5.0f;  // seconds added to the reload delay per failure
  static constexpr float kSoundBackDelay = 0.1f;

  // The advertising application id, the two unit ids and the one test device, all settings.
  struct AdIds {
    std::string appId;
    std::string placementId;
    std::string interstitialPlacementId;
    std::string testDeviceId;
  };

  static inline engine::WorldLocal<AdmobManager*> _instance = nullptr;

  // The ids the next manager starts with; without a call, the default settings file's.
  static void UseSettings(const platform::settings::DeploymentSettings& settings);
  static void UseAdIds(AdIds ids) { _configuredIds = std::move(ids); }

  // Made on first use on a persistent object "AdmobManager".
  static AdmobManager* GetSharedInstance();

  void ShowAd(Action onComplete, Action onClose, Action onFailed);
  // Shows the rewarded video once one is loaded, waiting about 5.1 s at most; onFailed when none
  // came. While another show waits or plays, a call fails at once.
  engine::Routine ShowAdCoroutine(Action onComplete, Action onClose, Action onFailed);
  void ShowInterstitial();
  void SetOnOffSound(bool isOn);
  engine::Routine DelayOnSound();
  void RequestRewardBasedVideo();
  void RequestInterstitialAd();

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened() {}
  void HandleRewardBasedVideoStarted() {}
  void HandleRewardBasedVideoRewarded(const platform::services::AdReward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication() {}
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();

  float GetLoadDelay() const { return _loadDelay; }
  bool IsShowingAd() const { return _isShowingAd; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static AdIds ConfiguredIds();
  void SubscribeRewardedVideo();
  void SubscribeInterstitial();

  static inline engine::WorldLocal<std::optional<AdIds>> _configuredIds;

  platform::services::RewardedVideoAd* _rewardBasedVideo = nullptr;
  platform::services::InterstitialAd* _interstitial = nullptr;
  platform::services::AdRequest _interstitialRequest;
  std::string _appId;
  std::string _placementId;
  std::string _interstitialPlacementId;
  std::string _testDeviceId;
  Action _onComplete;
  Action _onClose;
  float _loadDelay = 0.1f;  // seconds before the next rewarded-video load after a failure
  bool _isShowingAd = false;
};
