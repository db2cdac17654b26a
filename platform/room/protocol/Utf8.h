#pragma once

#include <string_view>

namespace platform::room::protocol {

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace platform::room::protocol
