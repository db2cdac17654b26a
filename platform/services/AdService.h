#pragma once

#include <string>

#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedVideoAd.h"

namespace platform::services {

// The mobile advertising service: rewarded videos and interstitials.
class AdService {
 public:
  virtual ~AdService() = default;

  // Loads fail until the service is initialised with the advertising application id.
  virtual void Initialize(const std::string& appId) = 0;
  // The one rewarded-video object of the run.
  virtual RewardedVideoAd& RewardedVideo() = 0;
  // A new interstitial for the unit id, owned by the service and valid while it lives.
  virtual InterstitialAd& CreateInterstitial(const std::string& unitId) = 0;
};

}  // namespace platform::services
