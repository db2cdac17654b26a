#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/AdRequest.h"
#include "platform/services/AdScript.h"
#include "platform/services/FrameQueue.h"

namespace platform::services {

// The load life both headless ad kinds share: which outcome each load gets, whether an ad is
// loaded, and what the last load asked for.
class HeadlessAdUnit {
 public:
  using LoadedCall = std::function<void()>;
  using FailedCall = std::function<void(const std::string& message)>;

  // `appId` is the service's; an empty one means it is not initialised yet.
  HeadlessAdUnit(FrameQueue& queue, const std::string& appId, std::string kind, AdScript script);

  void SetScript(const AdScript& script) { _script = script; }
  const AdScript& Script() const { return _script; }
  // Outcomes for the next loads, in order, ahead of the script's standing one.
  void QueueOutcome(AdOutcome outcome) { _queued.push_back(outcome); }

  // One of the calls runs in a later frame, unless a newer load has replaced this one by then.
  void Load(const std::string& unitId, const AdRequest& request, LoadedCall onLoaded, FailedCall onFailed);
  bool IsLoaded() const { return _loaded.has_value(); }
  // Takes the loaded ad to show it: the outcome it carries; nullopt, with a warning, when none is loaded.
  std::optional<AdOutcome> TakeLoaded();

  int LoadCount() const { return _loadCount; }
  const std::string& LastUnitId() const { return _lastUnitId; }
  const AdRequest& LastRequest() const { return _lastRequest; }

 private:
  AdOutcome NextOutcome();
  std::string Refusal(const std::string& unitId) const;

  FrameQueue& _queue;
  const std::string& _appId;
  std::string _kind;
  AdScript _script;
  std::deque<AdOutcome> _queued;
  std::optional<AdOutcome> _loaded;
  uint64_t _generation = 0;  // of the newest load
  int _loadCount = 0;
  std::string _lastUnitId;
  AdRequest _lastRequest;
};

}  // namespace platform::services
