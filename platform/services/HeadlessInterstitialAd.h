#pragma once

#include <string>

#include "platform/services/HeadlessAdUnit.h"
#include "platform/services/InterstitialAd.h"

namespace platform::services {

// An interstitial whose every load and show follows the script. Shown, it reports opening in the
// next frame and the close after the watch time (a click-through leaves the app first).
class HeadlessInterstitialAd : public InterstitialAd {
 public:
  HeadlessInterstitialAd(FrameQueue& queue, const std::string& appId, std::string unitId, AdScript script);

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return _unit.IsLoaded(); }
  void Show() override;

  // Scripting and inspection.
  HeadlessAdUnit& Unit() { return _unit; }
  const HeadlessAdUnit& Unit() const { return _unit; }
  const std::string& UnitId() const { return _unitId; }
  // From Show until its close event.
  bool IsShowing() const { return _showing; }
  int ShowCount() const { return _showCount; }

 private:
  FrameQueue& _queue;
  std::string _unitId;
  HeadlessAdUnit _unit;
  bool _showing = false;
  int _showCount = 0;
};

}  // namespace platform::services
