/*
 * Turns loads and shows into events timed by the shared frame queue. The unit decides whether an
 * ad is there to show, and Show posts the whole sequence ahead at once.
 */
#include "platform/services/HeadlessInterstitialAd.h"

#include <algorithm>
#include <utility>

namespace platform::services {

HeadlessInterstitialAd::HeadlessInterstitialAd(FrameQueue& queue, const std::string& appId,
                                               std::string unitId, AdScript script)
    : _queue(queue), _unitId(std::move(unitId)), _unit(queue, appId, "interstitial", std::move(script)) {}

void HeadlessInterstitialAd::LoadAd(const AdRequest& request) {
  _unit.Load(
      _unitId, request, [this] { OnAdLoaded().Invoke(); },
      [this](const std::string& message) { OnAdFailedToLoad().Invoke(message); });
}

void HeadlessInterstitialAd::Show() {
  const std::optional<AdOutcome> outcome = _unit.TakeLoaded();
  if (!outcome) return;
  _showing = true;
  ++_showCount;
  _queue.Post(1, [this] { OnAdOpening().Invoke(); });
  if (*outcome == AdOutcome::ClickThrough) _queue.Post(2, [this] { OnAdLeavingApplication().Invoke(); });
  // With watchFrames 5 the close comes 6 frames after Show. At 1 or less it comes after 2, the
  // same frame as the click-through, but still last because it is posted last.
  _queue.Post(1 + std::max(_unit.Script().watchFrames, 1), [this] {
    _showing = false;
    OnAdClosed().Invoke();
  });
}

}  // namespace platform::services
