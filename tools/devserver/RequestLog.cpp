/*
 * Builds the log text of one request: GET, pattern "/a/{b}", code 0 and 12.34 ms give "GET /a/{b}
 * code 0 12.3 ms".
 */
#include "tools/devserver/RequestLog.h"

#include <cstdio>

namespace devserver {

std::string RequestLog::Line(std::string_view method, std::string_view pattern, ResultCode code,
                             double milliseconds) {
  char duration[32];
  // snprintf cuts off whatever exceeds the buffer.
  std::snprintf(duration, sizeof(duration), "%.1f", milliseconds);
  std::string line(method);
  line += ' ';
  line += pattern;
  line += " code ";
  line += std::to_string(static_cast<int>(code));
  line += ' ';
  line += duration;
  line += " ms";
  return line;
}

}  // namespace devserver
