/*
 * Keeps sign-in sessions in two maps that mirror each other, token to user and user to token.
 * Create and Remove change both under the exclusive lock, while UserOf takes the shared lock so
 * lookups can run in parallel. A request's cookie header passes through TokenIn, then a format
 * test, then the map.
 */
#include "tools/devserver/SessionStore.h"

#include "tools/devserver/RandomToken.h"

namespace devserver {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string SessionStore::Create(int64_t user) {
  // Half of 32 is 16 random bytes, written as two hex digits each. The token is made before
  // locking, so other requests do not wait for it.
  const std::string token = RandomToken::Make(kTokenLength / 2);
  if (token.empty()) return {};
  std::unique_lock lock(_mutex);
  // The old session must go first. Once _tokens is overwritten, nothing would lead to the old
  // token and it would stay valid in _users.
  RemoveLocked(user);
  _users[token] = user;
  _tokens[user] = token;
  return std::string(kCookieName) + "=" + token;
}

std::optional<int64_t> SessionStore::UserOf(std::string_view cookieHeader) const {
  const std::string_view token = TokenIn(cookieHeader);
  if (!RandomToken::IsHex(token, kTokenLength)) return std::nullopt;
  std::shared_lock lock(_mutex);
  const auto found = _users.find(std::string(token));
  if (found == _users.end()) return std::nullopt;
  return found->second;
}

void SessionStore::Remove(int64_t user) {
  std::unique_lock lock(_mutex);
  RemoveLocked(user);
}

void SessionStore::RemoveLocked(int64_t user) {
  const auto found = _tokens.find(user);
  if (found == _tokens.end()) return;
  // This erase comes first because it uses the token stored in the entry that the next line
  // destroys.
  _users.erase(found->second);
  _tokens.erase(found);
}

// The first cookie with our name wins. The result is a view into the header, so it lives only as
// long as the header's text.
std::string_view SessionStore::TokenIn(std::string_view cookieHeader) {
  while (!cookieHeader.empty()) {
    const size_t end = cookieHeader.find(';');
    const std::string_view piece = Trim(cookieHeader.substr(0, end));
    const size_t equals = piece.find('=');
    if (equals != std::string_view::npos && Trim(piece.substr(0, equals)) == kCookieName) {
      return Trim(piece.substr(equals + 1));
    }
    if (end == std::string_view::npos) break;
    cookieHeader.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace devserver
