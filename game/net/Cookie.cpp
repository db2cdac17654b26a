#include "game/net/Cookie.h"

#include <utility>

Cookie& Cookie::GetSharedInstance() {
  if (!_instance) _instance.reset(new Cookie());
  return *_instance;
}

void Cookie::SetCookie(std::string cookie) {
  _cookie[std::string(_cookieKey)] = std::move(cookie);
}

void Cookie::ClearCookie() {
  _cookie.clear();
}
