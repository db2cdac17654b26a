/*
 * Hands every ad unit the same frame queue and a reference to the one application id, so an id
 * given to Initialize also reaches units made before it.
 */
#include "platform/services/HeadlessAdService.h"

#include "engine/core/Log.h"

namespace platform::services {

HeadlessAdService::HeadlessAdService(engine::World& world, AdScript script)
    : _queue(world), _script(script), _rewardedVideo(_queue, _appId, script) {}

void HeadlessAdService::Initialize(const std::string& appId) {
  if (appId.empty()) {
    engine::Log::Warning("services", "the ad service needs an application id; loads will fail");
    return;
  }
  _appId = appId;
}

HeadlessInterstitialAd& HeadlessAdService::CreateInterstitial(const std::string& unitId) {
  // Held by pointer, so the returned reference stays valid when the vector grows.
  _interstitials.push_back(std::make_unique<HeadlessInterstitialAd>(_queue, _appId, unitId, _script));
  return *_interstitials.back();
}

void HeadlessAdService::SetScript(const AdScript& script) {
  _script = script;
  // Loads already posted keep the outcome they drew.
  _rewardedVideo.Unit().SetScript(script);
  for (auto& interstitial : _interstitials) interstitial->Unit().SetScript(script);
}

}  // namespace platform::services
