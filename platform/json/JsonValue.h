#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Json.h"

namespace platform::json {

// Strict conversions of one JSON value. Each returns false, leaving `out` as it was, when the value
// is of another kind or out of range; nothing is truncated, wrapped or rounded to an integer.
struct JsonValue {
  // A number written as a whole decimal (5, -3; not 5.0 or 1e3) within the target's range.
  static bool ToInt(const Json& value, int32_t& out);
  static bool ToInt64(const Json& value, int64_t& out);
  // Any finite JSON number, integer literals included; a float also needs to fit the float range.
  static bool ToFloat(const Json& value, float& out);
  static bool ToDouble(const Json& value, double& out);
  static bool ToBool(const Json& value, bool& out);
  static bool ToString(const Json& value, std::string& out);
};

}  // namespace platform::json
