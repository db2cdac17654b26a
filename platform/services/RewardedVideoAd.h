#pragma once

#include <string>

#include "platform/services/AdRequest.h"
#include "platform/services/AdReward.h"
#include "platform/services/ServiceEvent.h"

namespace platform::services {

// The advertising service's one rewarded-video object. Its events arrive on the main thread in a
// later frame than the call that caused them.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;

  virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video; without one it does nothing.
  virtual void Show() = 0;

  ServiceEvent<>& OnAdLoaded() { return _loaded; }
  ServiceEvent<const std::string&>& OnAdFailedToLoad() { return _failedToLoad; }  // the service's message
  ServiceEvent<>& OnAdOpening() { return _opening; }
  ServiceEvent<>& OnAdStarted() { return _started; }
  ServiceEvent<const AdReward&>& OnAdRewarded() { return _rewarded; }
  ServiceEvent<>& OnAdClosed() { return _closed; }
  ServiceEvent<>& OnAdLeavingApplication() { return _leavingApplication; }

 private:
  ServiceEvent<> _loaded;
  ServiceEvent<const std::string&> _failedToLoad;
  ServiceEvent<> _opening;
  ServiceEvent<> _started;
  ServiceEvent<const AdReward&> _rewarded;
  ServiceEvent<> _closed;
  ServiceEvent<> _leavingApplication;
};

}  // namespace platform::services
