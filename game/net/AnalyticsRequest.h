#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

// One analytics document on its way: the caller's members, then the device and time members.
class AnalyticsRequest {
 public:
  using Json = platform::json::Json;

  explicit AnalyticsRequest(Json document) : data(std::move(document)) {}

  Json data;

  // Adds "uuid", "os", "device_model" and "created_at", in that order, and returns the document; none
  // when the caller's document already holds one of those names. "uuid" is a salted one-way hash of
  // the device identifier: the document store never learns the id the game server signs guests in by.
  std::optional<Json> GetRequestData();
  // The UTC time of now as "created_at" writes it.
  static std::string GetDatetime();
  // "2018-09-01T08:05:09.007": UTC date, "T", time, "." and three digits of milliseconds.
  static std::string FormatDatetime(std::chrono::system_clock::time_point time);
  // The hexadecimal SHA-256 of the salted identifier.
  static std::string AnonymousId(std::string_view deviceIdentifier);
};
