/*
 * Converts single JSON values by testing their kind before reading them, so a mismatch gives false
 * instead of an exception. Both integer targets share one range check, and the float conversion
 * builds on the double one. Outputs are assigned last, after the checks have passed.
 */
#include "platform/json/JsonValue.h"

#include <cmath>
#include <limits>

namespace platform::json {
namespace {

// The integer a literal holds, when it fits [min, max]. Non-negative literals are stored unsigned.
bool ToInteger(const Json& value, int64_t min, int64_t max, int64_t& out) {
  // This test must come first: is_number_integer is true for unsigned values too, and reading one
  // above the int64_t maximum as signed would wrap it to a negative number.
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    // For ToInt, 3000000000 exceeds 2147483647 and is refused; ToInt64 accepts it. The minimum
    // needs no test, as both callers pass a negative one.
    if (number > static_cast<uint64_t>(max)) return false;
    out = static_cast<int64_t>(number);
    return true;
  }
  if (!value.is_number_integer()) return false;
  const int64_t number = value.get<int64_t>();
  if (number < min || number > max) return false;
  out = number;
  return true;
}

}  // namespace

bool JsonValue::ToInt(const Json& value, int32_t& out) {
  int64_t number = 0;
  if (!ToInteger(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), number)) {
    return false;
  }
  out = static_cast<int32_t>(number);
  return true;
}

bool JsonValue::ToInt64(const Json& value, int64_t& out) {
  return ToInteger(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out);
}

bool JsonValue::ToDouble(const Json& value, double& out) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  if (!std::isfinite(number)) return false;
  out = number;
  return true;
}

bool JsonValue::ToFloat(const Json& value, float& out) {
  double number = 0;
  // The range is checked while the number is still a double, because casting one outside the float
  // range is undefined. 1e39 is refused; 0.1 passes and becomes the nearest float.
  if (!ToDouble(value, number) || std::fabs(number) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(number);
  return true;
}

bool JsonValue::ToBool(const Json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool JsonValue::ToString(const Json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

}  // namespace platform::json
