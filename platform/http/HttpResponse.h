#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::http {

// The outcome of one request, handed to its completion callback.
struct HttpResponse {
  long status = 0;  // HTTP status of the response; 0 when none arrived
  std::string body;
  // Headers of the response (not of a 100 Continue), CR and LF removed.
  std::vector<std::pair<std::string, std::string>> headers;
  bool networkError =
      false;  // no connection, dropped connection, time-out, TLS failure, body too large, bad URL
  bool httpError = false;  // status 400 or above, or a redirect (3xx), which is never followed
  std::string error;       // the client's error text; empty on success

  bool Ok() const { return !networkError && !httpError; }
  // The first header of that name, compared without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace platform::http
