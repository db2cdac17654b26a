#pragma once

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace platform::services {

// Nothing is opened in headless runs: each accepted link is kept in order and written as a log line.
class HeadlessUrlOpener : public UrlOpener {
 public:
  bool OpenURL(const std::string& url) override;

  const std::vector<std::string>& OpenedUrls() const { return _opened; }

 private:
  std::vector<std::string> _opened;
};

}  // namespace platform::services
