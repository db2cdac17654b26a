/*
 * Turns setting names into ad outcomes by an exact, case-sensitive table search, and outcomes into
 * the message of a failed load.
 */
#include "platform/services/AdScript.h"

#include <array>
#include <utility>

namespace platform::services {
namespace {

constexpr std::array<std::pair<std::string_view, AdOutcome>, 5> kNames{{
    {"fill", AdOutcome::Fill},
    {"no-fill", AdOutcome::NoFill},
    {"close-early", AdOutcome::CloseEarly},
    {"fail", AdOutcome::Fail},
    {"click", AdOutcome::ClickThrough},
}};

}  // namespace

std::optional<AdOutcome> ParseAdOutcome(std::string_view name) {
  for (const auto& [text, outcome] : kNames) {
    if (text == name) return outcome;
  }
  return std::nullopt;
}

std::string_view AdFailureMessage(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::NoFill:
      return "No fill.";
    case AdOutcome::Fail:
      return "Network error.";
    // Callers get empty text for outcomes that load, so a new failing outcome needs its own case
    // above.
    default:
      return {};
  }
}

}  // namespace platform::services
