/*
 * Turns the ad service's events into sound changes, reloads and the callbacks of whoever asked for
 * a show. Awake subscribes to both ads and starts their first loads; the close handlers load the
 * next ones. A rewarded show runs as a routine that polls for a loaded video, then leaves its
 * callbacks in _onComplete and _onClose for the event handlers to take. _isShowingAd admits one
 * rewarded show at a time and stays set from the start of the wait until the video closes or the
 * wait ends without one. Ids must be set before the manager is created, since Awake copies them
 * once.
 */
#include "game/app/shell/AdmobManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/shell/AudioManager.h"
#include "platform/services/Services.h"
#include "platform/settings/DeploymentSettings.h"

namespace {

// RegisterMethod and Invoke must use the same name, or the delayed retry would not find its
// method.
constexpr const char* kRequestRewardBasedVideo = "RequestRewardBasedVideo";

// Frees the show slot when a waiting show ends without handing it to a video (given up, or its
// routine stopped with the object that ran it).
class ShowSlot {
 public:
  ShowSlot(AdmobManager* owner, bool& flag) : _owner(owner), _flag(flag) {}
  ~ShowSlot() {
    // The flag is a member of the manager, so it is written only while the handle reports that
    // manager alive.
    if (_held && _owner.IsAlive()) _flag = false;
  }
  // From here on the slot stays taken until HandleRewardBasedVideoClosed frees it.
  void HandOver() { _held = false; }
  // Frees the slot before the scope ends. Clearing _held keeps the destructor from later freeing a
  // slot that another show has taken in the meantime.
  void Free() {
    _flag = false;
    _held = false;
  }

 private:
  engine::Handle<AdmobManager> _owner;
  bool& _flag;
  bool _held = true;
};

}  // namespace

void AdmobManager::UseSettings(const platform::settings::DeploymentSettings& settings) {
  // The order must match the fields of AdIds: all four are strings, so a swap would still compile.
  UseAdIds({settings.AdAppId(), settings.RewardedAdUnitId(), settings.InterstitialAdUnitId(),
            settings.AdTestDeviceId()});
}

AdmobManager::AdIds AdmobManager::ConfiguredIds() {
  if (_configuredIds->has_value()) return _configuredIds->value();
  auto settings =
      platform::settings::DeploymentSettings::Load(platform::settings::DeploymentSettings::DefaultPath());
  if (!settings) {
    engine::Log::Error("No ad unit ids: the deployment settings could not be read");
    // Nothing is stored on failure, so the next manager tries the file again.
    return {};
  }
  UseSettings(*settings);
  return _configuredIds->value();
}

AdmobManager* AdmobManager::GetSharedInstance() {
  if (_instance) return _instance;
  engine::GameObject* object = engine::GameObject::Create("AdmobManager");
  engine::DontDestroyOnLoad(object);
  _instance = object->AddComponent<AdmobManager>();
  return _instance;
}

void AdmobManager::Awake() {
  AdIds ids = ConfiguredIds();
  _appId = ids.appId;
  _placementId = ids.placementId;
  _interstitialPlacementId = ids.interstitialPlacementId;
  _testDeviceId = ids.testDeviceId;
  // Registered ahead of the first load, because a failed load schedules its retry under this name.
  RegisterMethod(kRequestRewardBasedVideo, [this] { RequestRewardBasedVideo(); });

  platform::services::AdService& ads = platform::services::Services::Current().Ads();
  ads.Initialize(_appId);
  _rewardBasedVideo = &ads.RewardedVideo();
  // Listeners are in place before loading starts, so an event raised during the load call is not
  // missed.
  SubscribeRewardedVideo();
  RequestRewardBasedVideo();
  _interstitial = &ads.CreateInterstitial(_interstitialPlacementId);
  SubscribeInterstitial();
  _interstitialRequest = {};
  _interstitial->LoadAd(_interstitialRequest);
}

void AdmobManager::OnDestroy() {
  // The end of any other manager leaves the shared pointer alone.
  if (_instance == this) _instance = nullptr;
}

void AdmobManager::SubscribeRewardedVideo() {
  auto& video = *_rewardBasedVideo;
  video.OnAdLoaded().AddListener(this, [this] { HandleRewardBasedVideoLoaded(); });
  video.OnAdFailedToLoad().AddListener(
      this, [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); });
  video.OnAdOpening().AddListener(this, [this] { HandleRewardBasedVideoOpened(); });
  video.OnAdStarted().AddListener(this, [this] { HandleRewardBasedVideoStarted(); });
  video.OnAdRewarded().AddListener(this,
                                   [this](const auto& reward) { HandleRewardBasedVideoRewarded(reward); });
  video.OnAdClosed().AddListener(this, [this] { HandleRewardBasedVideoClosed(); });
  video.OnAdLeavingApplication().AddListener(this, [this] { HandleRewardBasedVideoLeftApplication(); });
}

void AdmobManager::SubscribeInterstitial() {
  auto& ad = *_interstitial;
  ad.OnAdLoaded().AddListener(this, [this] { HandleOnAdLoaded(); });
  ad.OnAdFailedToLoad().AddListener(this, [this](const std::string& m) { HandleOnAdFailedToLoad(m); });
  ad.OnAdOpening().AddListener(this, [this] { HandleOnAdOpened(); });
  ad.OnAdClosed().AddListener(this, [this] { HandleOnAdClosed(); });
  ad.OnAdLeavingApplication().AddListener(this, [this] { HandleOnAdLeavingApplication(); });
}

void AdmobManager::ShowAd(Action onComplete, Action onClose, Action onFailed) {
  StartCoroutine(ShowAdCoroutine(std::move(onComplete), std::move(onClose), std::move(onFailed)),
                 "ShowAdCoroutine");
}

engine::Routine AdmobManager::ShowAdCoroutine(Action onComplete, Action onClose, Action onFailed) {
  if (_isShowingAd) {
    // Another screen's show waits or plays: its callbacks stay.
    if (onFailed) onFailed();
    co_return;
  }
  _isShowingAd = true;
  ShowSlot slot(this, _isShowingAd);
  float waited = 0;
  // A video that is already loaded skips the wait. Otherwise the loop pauses at least once, and
  // the counter adds up steps, not measured time.
  if (!_rewardBasedVideo->IsLoaded()) {
    do {
      waited += kShowWaitStep;
      co_await engine::WaitForSeconds(kShowWaitStep);
    } while (waited < kShowWaitLimit && !_rewardBasedVideo->IsLoaded());
  }
  // Tested again because the loop can end on the time limit without looking at the video: one that
  // arrived during the last step is still shown.
  if (_rewardBasedVideo->IsLoaded()) {
    // The slot and both callbacks are handed over before Show, so an event raised inside that call
    // already finds them.
    slot.HandOver();
    _onComplete = std::move(onComplete);
    _onClose = std::move(onClose);
    _rewardBasedVideo->Show();
    SetOnOffSound(false);
  } else {
    // Freed before the callback runs, so onFailed may itself start another show.
    slot.Free();
    if (onFailed) onFailed();
  }
}

void AdmobManager::ShowInterstitial() {
  // Unlike the rewarded video, there is no wait and no callback: without a loaded ad the call does
  // nothing.
  if (!_interstitial->IsLoaded()) return;
  SetOnOffSound(false);
  _interstitial->Show();
}

void AdmobManager::SetOnOffSound(bool isOn) {
  float volume = isOn ? 1.0f : 0.0f;
  AudioManager* audio = AudioManager::GetSharedInstance();
  audio->SetBgmVolume(volume);
  // With effects muted the listener is already at 0 and must stay there; setting it to 1 when the
  // ad closes would undo the player's mute.
  if (!audio->IsSfxMute()) audio->SetListenerVolume(volume);
}

engine::Routine AdmobManager::DelayOnSound() {
  co_await engine::WaitForSeconds(kSoundBackDelay);
  SetOnOffSound(true);
}

void AdmobManager::RequestRewardBasedVideo() {
  platform::services::AdRequest request;
  request.testDevices.push_back(_testDeviceId);
  _rewardBasedVideo->LoadAd(request, _placementId);
}

void AdmobManager::RequestInterstitialAd() {
  _interstitial->LoadAd(_interstitialRequest);
}

void AdmobManager::HandleRewardBasedVideoLoaded() {
  engine::Log::Info("Rewarded Ad Loaded");
}

void AdmobManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  engine::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  // The current delay is used before it grows: failures from start-up on wait 0.1, 5.1 and 10.1 s.
  // After a closed video they wait 0, 5 and 10 s.
  Invoke(kRequestRewardBasedVideo, _loadDelay);
  _loadDelay += kLoadDelayStep;
}

void AdmobManager::HandleRewardBasedVideoRewarded(const platform::services::AdReward& /*reward*/) {
  // At most once per show: a repeated event must not claim the reward again.
  Action onComplete = std::exchange(_onComplete, nullptr);
  if (onComplete) onComplete();
}

void AdmobManager::HandleRewardBasedVideoClosed() {
  // The slot is freed and _onClose emptied before the callback runs, so the callback may start a
  // new show without its own callbacks being wiped. _onComplete is left alone: a reward event that
  // comes after the close still runs it, unless another show has replaced it.
  _isShowingAd = false;
  Action onClose = std::exchange(_onClose, nullptr);
  if (onClose) onClose();
  // Reset before the request, so that a failure of this very load already counts from 0.
  _loadDelay = 0;
  RequestRewardBasedVideo();
  StartCoroutine(DelayOnSound(), "DelayOnSound");
}

void AdmobManager::HandleOnAdLoaded() {
  engine::Log::Info("HandleAdLoaded event received");
}

void AdmobManager::HandleOnAdFailedToLoad(const std::string& message) {
  engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobManager::HandleOnAdOpened() {
  engine::Log::Info("HandleAdOpened event received");
}

void AdmobManager::HandleOnAdClosed() {
  StartCoroutine(DelayOnSound(), "DelayOnSound");
  RequestInterstitialAd();
}

void AdmobManager::HandleOnAdLeavingApplication() {
  engine::Log::Info("HandleAdLeavingApplication event received");
}
