#pragma once

#include <string>

#include "platform/services/AdRequest.h"
#include "platform/services/ServiceEvent.h"

namespace platform::services {

// A full-screen ad of one unit id. Its events arrive on the main thread in a later frame than the
// call that caused them.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded ad; without one it does nothing.
  virtual void Show() = 0;

  ServiceEvent<>& OnAdLoaded() { return _loaded; }
  ServiceEvent<const std::string&>& OnAdFailedToLoad() { return _failedToLoad; }  // the service's message
  ServiceEvent<>& OnAdOpening() { return _opening; }
  ServiceEvent<>& OnAdClosed() { return _closed; }
  ServiceEvent<>& OnAdLeavingApplication() { return _leavingApplication; }

 private:
  ServiceEvent<> _loaded;
  ServiceEvent<const std::string&> _failedToLoad;
  ServiceEvent<> _opening;
  ServiceEvent<> _closed;
  ServiceEvent<> _leavingApplication;
};

}  // namespace platform::services
