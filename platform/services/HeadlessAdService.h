#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/AdService.h"
#include "platform/services/FrameQueue.h"
#include "platform/services/HeadlessInterstitialAd.h"
#include "platform/services/HeadlessRewardedVideoAd.h"

namespace platform::services {

// The advertising service of headless runs: no ads are fetched; each load and show plays out as its
// script says, in frames of the world's loop. Must not outlive the world.
class HeadlessAdService : public AdService {
 public:
  explicit HeadlessAdService(engine::World& world, AdScript script = {});

  void Initialize(const std::string& appId) override;
  HeadlessRewardedVideoAd& RewardedVideo() override { return _rewardedVideo; }
  HeadlessInterstitialAd& CreateInterstitial(const std::string& unitId) override;

  // The script of the rewarded video and of every interstitial, made or still to be made.
  void SetScript(const AdScript& script);
  const std::string& AppId() const { return _appId; }
  // Every interstitial made, oldest first.
  const std::vector<std::unique_ptr<HeadlessInterstitialAd>>& Interstitials() const { return _interstitials; }

 private:
  FrameQueue _queue;
  std::string _appId;
  AdScript _script;
  HeadlessRewardedVideoAd _rewardedVideo;
  std::vector<std::unique_ptr<HeadlessInterstitialAd>> _interstitials;
};

}  // namespace platform::services
