#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace devserver {

// Sign-in cookies: Authorize hands out "VORRAK_SESSION=<token>", a random 128-bit token, and every
// later request must carry it. A user holds one session at a time; signing in again replaces it.
// Sessions live in memory: after a restart clients sign in again. Safe to use from several threads.
class SessionStore {
 public:
  static constexpr std::string_view kCookieName = "VORRAK_SESSION";
  static constexpr size_t kTokenLength = 32;

  // The Set-Cookie value of a new session for `user`; empty if no random token could be made.
  std::string Create(int64_t user);
  // The user whose session the request's Cookie header carries; nullopt for none or an unknown one.
  std::optional<int64_t> UserOf(std::string_view cookieHeader) const;
  void Remove(int64_t user);

  // The token of our cookie inside a Cookie header ("a=b; VORRAK_SESSION=..."); empty if absent.
  static std::string_view TokenIn(std::string_view cookieHeader);

 private:
  void RemoveLocked(int64_t user);

  mutable std::shared_mutex _mutex;
  std::unordered_map<std::string, int64_t> _users;   // token to user
  std::unordered_map<int64_t, std::string> _tokens;  // user to token
};

}  // namespace devserver
