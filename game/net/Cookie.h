#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/WorldLocal.h"

// The sign-in cookie: request headers that every later request to the game server carries. A plain
// singleton for the whole run of a client world, emptied and refilled by each sign-in reply, never
// stored.
class Cookie {
 public:
  static Cookie& GetSharedInstance();

  // Stores the value under "Cookie", replacing the one held.
  void SetCookie(std::string cookie);
  void ClearCookie();
  // Header name to value; the transport copies every entry onto each request.
  const std::map<std::string, std::string>& GetCookie() const { return _cookie; }
  bool IsSetCookie() const { return _cookie.count(std::string(_cookieKey)) > 0; }

 private:
  Cookie() = default;

  static constexpr std::string_view _cookieKey = "Cookie";
  static inline engine::WorldLocal<std::unique_ptr<Cookie>> _instance;
  std::map<std::string, std::string> _cookie;
};
