#pragma once

#include <string>
#include <string_view>

#include "tools/devserver/ResultCode.h"

namespace devserver {

// The one line logged per request: method, the operation's path pattern (never the path itself, which
// holds user numbers), result code and duration. Bodies, cookies and ids are never written.
struct RequestLog {
  static std::string Line(std::string_view method, std::string_view pattern, ResultCode code,
                          double milliseconds);
};

}  // namespace devserver
