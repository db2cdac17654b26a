/*
 * Turns ad events into lines of text stamped with the world's frame, so a test can compare a whole
 * sequence at once. Watch adds listeners that all write through Add into one list, so ads sharing
 * a recorder are mixed in the order they fire. The listeners hold a pointer to the recorder and
 * are not removed by it, so it must stay in place and alive while an ad can still fire.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedVideoAd.h"

namespace servicestest {

// Writes "<event>@<frame>" for every event of the ads it watches.
class AdEventRecorder {
 public:
  explicit AdEventRecorder(engine::World& world) : _world(world) {}

  void Watch(platform::services::RewardedVideoAd& ad) {
    ad.OnAdLoaded().AddListener([this] { Add("loaded"); });
    ad.OnAdFailedToLoad().AddListener([this](const std::string& message) { Add("failed:" + message); });
    ad.OnAdOpening().AddListener([this] { Add("opening"); });
    ad.OnAdStarted().AddListener([this] { Add("started"); });
    ad.OnAdRewarded().AddListener([this](const platform::services::AdReward& reward) {
      // A reward of 10 coins becomes "rewarded:coins:10"; the cast drops a fraction.
      Add("rewarded:" + reward.type + ":" + std::to_string(static_cast<int>(reward.amount)));
    });
    ad.OnAdClosed().AddListener([this] { Add("closed"); });
    ad.OnAdLeavingApplication().AddListener([this] { Add("left"); });
  }
  void Watch(platform::services::InterstitialAd& ad) {
    ad.OnAdLoaded().AddListener([this] { Add("loaded"); });
    ad.OnAdFailedToLoad().AddListener([this](const std::string& message) { Add("failed:" + message); });
    ad.OnAdOpening().AddListener([this] { Add("opening"); });
    ad.OnAdClosed().AddListener([this] { Add("closed"); });
    ad.OnAdLeavingApplication().AddListener([this] { Add("left"); });
  }

  // Events with their frames.
  const std::vector<std::string>& Timed() const { return _timed; }
  // Events alone, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Cuts at the last '@', because a failure message may contain one: "failed:a@b@6" gives
    // "failed:a@b".
    for (const std::string& line : _timed) names.push_back(line.substr(0, line.rfind('@')));
    return names;
  }
  void Clear() { _timed.clear(); }

 private:
  void Add(const std::string& event) {
    _timed.push_back(event + "@" + std::to_string(_world.GetTime().FrameCount()));
  }

  engine::World& _world;
  std::vector<std::string> _timed;
};

}  // namespace servicestest
