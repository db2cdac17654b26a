/*
 * Completes an analytics document with a hashed device id, system details and a UTC timestamp.
 * GetRequestData writes into data itself, so a second call finds the added names and returns none.
 */
#include "game/net/AnalyticsRequest.h"

#include <cstdio>
#include <ctime>

#include "platform/crypto/Sha256.h"
#include "platform/services/Services.h"

namespace {
// A different salt would give each device a new uuid.
constexpr std::string_view kIdSalt = "vorrak-analytics-id:";
// Must list the same names that GetRequestData writes.
constexpr std::string_view kAddedNames[] = {"uuid", "os", "device_model", "created_at"};
}  // namespace

std::optional<AnalyticsRequest::Json> AnalyticsRequest::GetRequestData() {
  // All names are checked before the first is written, so a refused document stays unchanged.
  for (std::string_view name : kAddedNames) {
    if (data.contains(name)) return std::nullopt;
  }
  platform::services::DeviceInfo& device = platform::services::Services::Current().Device();
  data["uuid"] = AnonymousId(device.UniqueIdentifier());
  data["os"] = device.OperatingSystem();
  data["device_model"] = device.Model();
  data["created_at"] = GetDatetime();
  return data;
}

std::string AnalyticsRequest::GetDatetime() {
  return FormatDatetime(std::chrono::system_clock::now());
}

std::string AnalyticsRequest::FormatDatetime(std::chrono::system_clock::time_point time) {
  const auto sinceEpoch = time.time_since_epoch();
  // Floor keeps the milliseconds from 0 to 999 even before 1970: -0.25 s becomes second -1 and 750
  // ms.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
  const std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm utc{};
  gmtime_r(&whole, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

std::string AnalyticsRequest::AnonymousId(std::string_view deviceIdentifier) {
  return platform::crypto::Sha256::Hex(std::string(kIdSalt) + std::string(deviceIdentifier));
}
