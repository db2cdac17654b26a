#pragma once

#include <string>
#include <vector>

#include "platform/services/AnalyticsEvents.h"

namespace platform::services {

struct AnalyticsEvent {
  std::string name;
  std::string parameterName;  // empty for an event without a parameter
  std::string parameterValue;
  bool operator==(const AnalyticsEvent&) const = default;
};

// Analytics events of headless runs: each accepted event is kept in order and written as a log
// line. As the real service does, it refuses names that are not 1-40 letters, digits or
// underscores starting with a letter, and values longer than 100 characters; it also refuses
// control characters in a value, which would break the log line.
class HeadlessAnalyticsEvents : public AnalyticsEvents {
 public:
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& parameterName,
                const std::string& parameterValue) override;

  const std::vector<AnalyticsEvent>& Events() const { return _events; }
  void Clear() { _events.clear(); }

 private:
  void Record(AnalyticsEvent event);

  std::vector<AnalyticsEvent> _events;
};

}  // namespace platform::services
