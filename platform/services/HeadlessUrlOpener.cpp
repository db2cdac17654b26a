/*
 * Accepts or refuses a link by IsOpenableUrl and returns which it was; the warning for a refusal
 * leaves out the link's text.
 */
#include "platform/services/HeadlessUrlOpener.h"

#include "engine/core/Log.h"

namespace platform::services {

bool HeadlessUrlOpener::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    engine::Log::Warning("services", "link not opened: only http, https and mailto links are");
    return false;
  }
  engine::Log::Info("services", "open link " + url);
  _opened.push_back(url);
  return true;
}

}  // namespace platform::services
