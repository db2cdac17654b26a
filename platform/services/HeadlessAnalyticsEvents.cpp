/*
 * Checks each event and keeps it only if every part passes. Both LogEvent forms end in Record,
 * which checks the event name and the value, writes the log line and then stores the event; a
 * refused one leaves just a warning.
 */
#include "platform/services/HeadlessAnalyticsEvents.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace platform::services {
namespace {

constexpr size_t kMaximumNameLength = 40;
constexpr size_t kMaximumValueLength = 100;

bool IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaximumNameLength) return false;
  // The cast is needed because passing a negative char to the cctype functions is undefined
  // behaviour.
  if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool IsValidValue(std::string_view value) {
  if (value.size() > kMaximumValueLength) return false;
  return std::none_of(value.begin(), value.end(),
                      [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}

}  // namespace

void HeadlessAnalyticsEvents::LogEvent(const std::string& name) {
  Record({name, {}, {}});
}

void HeadlessAnalyticsEvents::LogEvent(const std::string& name, const std::string& parameterName,
                                       const std::string& parameterValue) {
  // Checked here because Record takes an empty parameter name to mean an event without a
  // parameter.
  if (!IsValidName(parameterName)) {
    engine::Log::Warning("services", "analytics event refused: bad parameter name");
    return;
  }
  Record({name, parameterName, parameterValue});
}

void HeadlessAnalyticsEvents::Record(AnalyticsEvent event) {
  if (!IsValidName(event.name)) {
    engine::Log::Warning("services", "analytics event refused: bad event name");
    return;
  }
  // Comes after the name check, so the warning can print the name knowing it holds no control
  // characters. An empty value passes.
  if (!IsValidValue(event.parameterValue)) {
    engine::Log::Warning("services", "analytics event " + event.name + " refused: bad parameter value");
    return;
  }
  std::string line = "analytics event " + event.name;
  // For level_up with stage and 3, the line ends in "level_up stage=3".
  if (!event.parameterName.empty()) line += " " + event.parameterName + "=" + event.parameterValue;
  engine::Log::Info("services", line);
  _events.push_back(std::move(event));
}

}  // namespace platform::services
