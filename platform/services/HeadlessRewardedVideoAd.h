#pragma once

#include <string>

#include "platform/services/HeadlessAdUnit.h"
#include "platform/services/RewardedVideoAd.h"

namespace platform::services {

// A rewarded video whose every load and show follows the script. Shown, it reports opening and
// started in the next frame, then after the watch time the reward and, a frame later, the close
// (the early close skips the reward; a click-through leaves the app first).
class HeadlessRewardedVideoAd : public RewardedVideoAd {
 public:
  HeadlessRewardedVideoAd(FrameQueue& queue, const std::string& appId, AdScript script);

  void LoadAd(const AdRequest& request, const std::string& unitId) override;
  bool IsLoaded() const override { return _unit.IsLoaded(); }
  void Show() override;

  // Scripting and inspection.
  HeadlessAdUnit& Unit() { return _unit; }
  const HeadlessAdUnit& Unit() const { return _unit; }
  // From Show until its close event.
  bool IsShowing() const { return _showing; }
  int ShowCount() const { return _showCount; }

 private:
  FrameQueue& _queue;
  HeadlessAdUnit _unit;
  bool _showing = false;
  int _showCount = 0;
};

}  // namespace platform::services
