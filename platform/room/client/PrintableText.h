#pragma once

#include <string>
#include <string_view>

namespace platform::room {

// A peer's text made safe for one log line: control characters become '?', and it is cut at 64
// bytes (at a character boundary).
std::string PrintableText(std::string_view text);

}  // namespace platform::room
