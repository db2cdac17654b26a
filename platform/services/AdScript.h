#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/AdReward.h"

namespace platform::services {

// What a headless ad does, decided when it is loaded.
enum class AdOutcome {
  Fill,          // loads; when shown it rewards (rewarded video), then closes
  NoFill,        // the load fails: no ad to serve
  CloseEarly,    // loads; the viewer closes it before the reward
  Fail,          // the load fails: the service cannot be reached
  ClickThrough,  // loads; the viewer taps it and leaves the app, then it rewards and closes
};

// Names for settings and command lines: "fill", "no-fill", "close-early", "fail", "click".
std::optional<AdOutcome> ParseAdOutcome(std::string_view name);
// The message a failed load reports ("No fill.", "Network error."); empty for outcomes that load.
std::string_view AdFailureMessage(AdOutcome outcome);

struct AdScript {
  AdOutcome outcome = AdOutcome::Fill;  // of every load no queued outcome covers
  int loadDelayFrames = 6;              // frames from a load to its loaded or failed event
  int watchFrames = 30;                 // frames from opening to the reward or the early close
  AdReward reward{"coins", 10};
};

}  // namespace platform::services
