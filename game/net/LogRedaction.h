#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

// What the server client and the analytics client write of a body into the engine log. Development
// builds write the whole body with the credential members ("uuid", "google_id", "gamecenter_id",
// "device_name", "receipt", at any depth) shown as "***"; other builds write only the body's size.
class LogRedaction {
 public:
#ifdef NDEBUG
  static constexpr bool kDevelopmentBuild = false;
#else
  static constexpr bool kDevelopmentBuild = true;
#endif
  static constexpr std::array<std::string_view, 5> kCredentialKeys = {"uuid", "google_id", "gamecenter_id",
                                                                      "device_name", "receipt"};

  // `body` is the parsed form of `text`.
  static std::string ForLog(const platform::json::Json& body, std::string_view text,
                            bool wholeBody = kDevelopmentBuild);
  // A text that is not JSON: never written, only its size.
  static std::string ForLog(std::string_view text, bool wholeBody = kDevelopmentBuild);

 private:
  static void Redact(platform::json::Json& value);
  static std::string Size(size_t bytes);
};
