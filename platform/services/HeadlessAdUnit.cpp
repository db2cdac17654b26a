/*
 * Settles a load's result at once but reports it later. Load picks the outcome and posts a call to
 * the frame queue; that call either stores the ad for TakeLoaded or passes on a failure message.
 */
#include "platform/services/HeadlessAdUnit.h"

#include <utility>

#include "engine/core/Log.h"

namespace platform::services {

HeadlessAdUnit::HeadlessAdUnit(FrameQueue& queue, const std::string& appId, std::string kind, AdScript script)
    : _queue(queue), _appId(appId), _kind(std::move(kind)), _script(std::move(script)) {}

void HeadlessAdUnit::Load(const std::string& unitId, const AdRequest& request, LoadedCall onLoaded,
                          FailedCall onFailed) {
  ++_loadCount;
  _lastUnitId = unitId;
  _lastRequest = request;
  // An ad loaded earlier is given up here, even if this load then fails.
  _loaded.reset();
  // Two loads in a row get numbers 1 and 2; when the first one's call runs, 1 no longer matches
  // and neither callback fires.
  const uint64_t generation = ++_generation;
  std::string failure = Refusal(unitId);
  // A refused load takes nothing from the queued outcomes, so they wait for the next accepted one.
  const AdOutcome outcome = failure.empty() ? NextOutcome() : AdOutcome::Fail;
  if (failure.empty()) failure = std::string(AdFailureMessage(outcome));
  _queue.Post(_script.loadDelayFrames, [this, generation, outcome, failure = std::move(failure),
                                        onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)] {
    if (generation != _generation) return;  // a newer load replaced this one
    if (!failure.empty()) {
      onFailed(failure);
      return;
    }
    _loaded = outcome;
    onLoaded();
  });
}

std::optional<AdOutcome> HeadlessAdUnit::TakeLoaded() {
  if (!_loaded) {
    engine::Log::Warning("services", _kind + " not shown: none is loaded");
    return std::nullopt;
  }
  // Emptied as it is taken, so one load allows one show.
  return std::exchange(_loaded, std::nullopt);
}

AdOutcome HeadlessAdUnit::NextOutcome() {
  if (_queued.empty()) return _script.outcome;
  const AdOutcome next = _queued.front();
  _queued.pop_front();
  return next;
}

// The message of a load the service turns down before asking for an ad.
std::string HeadlessAdUnit::Refusal(const std::string& unitId) const {
  if (_appId.empty()) return "The ad service is not initialised.";
  if (unitId.empty()) return "Invalid ad unit id.";
  return {};
}

}  // namespace platform::services
