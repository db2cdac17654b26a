#pragma once

#include <string_view>

#include "tools/devserver/ResultCode.h"
#include "tools/devserver/ServerRules.h"

namespace devserver {

// Whether a nickname may be taken: valid UTF-8, no control, format or banned characters, no space at
// either end, no banned word, and a length in characters within the rule. Banned characters and words
// are looked for after Unicode compatibility and case folding, so look-alike forms (full-width
// letters, say) are caught too. Too long: TooLongNick (25); anything else wrong: SlangNick (24); Ok
// otherwise.
struct NicknameRules {
  static ResultCode Check(std::string_view nickname, const NicknameRule& rule);
  // Characters (code points) of valid UTF-8; -1 for invalid UTF-8.
  static int Length(std::string_view text);
};

}  // namespace devserver
