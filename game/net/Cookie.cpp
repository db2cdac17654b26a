/*
 * Creates the store on first use and keeps at most one value, under the fixed header name.
 */
#include "game/net/Cookie.h"

#include <utility>

Cookie& Cookie::GetSharedInstance() {
  std::unique_ptr<Cookie>& instance = _instance;
  if (!instance) instance.reset(new Cookie());
  return *instance;
}

void Cookie::SetCookie(std::string cookie) {
  _cookie[std::string(_cookieKey)] = std::move(cookie);
}

void Cookie::ClearCookie() {
  _cookie.clear();
}
