/*
 * Plays a rewarded video as calls posted ahead to the frame queue: the unit holds the loaded
 * outcome, and Show takes it and schedules every event from it.
 */
#include "platform/services/HeadlessRewardedVideoAd.h"

#include <algorithm>
#include <utility>

namespace platform::services {

HeadlessRewardedVideoAd::HeadlessRewardedVideoAd(FrameQueue& queue, const std::string& appId, AdScript script)
    : _queue(queue), _unit(queue, appId, "rewarded video", std::move(script)) {}

void HeadlessRewardedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
  _unit.Load(
      unitId, request, [this] { OnAdLoaded().Invoke(); },
      [this](const std::string& message) { OnAdFailedToLoad().Invoke(message); });
}

void HeadlessRewardedVideoAd::Show() {
  const std::optional<AdOutcome> outcome = _unit.TakeLoaded();
  if (!outcome) return;
  _showing = true;
  ++_showCount;
  const AdScript& script = _unit.Script();
  // With watchFrames 5, opening comes 1 frame after Show, the reward after 6 and the close after
  // 7.
  const int end = 1 + std::max(script.watchFrames, 1);
  _queue.Post(1, [this] {
    OnAdOpening().Invoke();
    OnAdStarted().Invoke();
  });
  // At the shortest watch time this shares its frame with the reward and runs first, being posted
  // first.
  if (*outcome == AdOutcome::ClickThrough) _queue.Post(2, [this] { OnAdLeavingApplication().Invoke(); });
  if (*outcome != AdOutcome::CloseEarly) {
    // The reward is copied now, so a script set during the video does not change it.
    _queue.Post(end, [this, reward = script.reward] { OnAdRewarded().Invoke(reward); });
  }
  _queue.Post(end + 1, [this] {
    _showing = false;
    OnAdClosed().Invoke();
  });
}

}  // namespace platform::services
