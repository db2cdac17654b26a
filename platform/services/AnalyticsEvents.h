#pragma once

#include <string>

namespace platform::services {

// The analytics event service: named events with no parameter or one text parameter.
class AnalyticsEvents {
 public:
  virtual ~AnalyticsEvents() = default;

  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameterName,
                        const std::string& parameterValue) = 0;
};

}  // namespace platform::services
