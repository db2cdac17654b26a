#pragma once

#include <string>
#include <string_view>

namespace platform::services {

// An http, https or mailto link with something after the scheme and no spaces or control
// characters: the only links the app hands to the system.
bool IsOpenableUrl(std::string_view url);

// Opens web pages and mail links outside the app (the system browser or mail app). The app's
// platform code, version and quitting are engine::Application's.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // Opens only links IsOpenableUrl accepts; false, with a warning, for any other.
  virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace platform::services
