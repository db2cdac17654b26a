#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from outside (a nickname from the server, a peer's name) made safe to print on one terminal
// line: control, format and line-separator characters (NUL, line breaks, the direction overrides
// such as U+202E) are written as escapes ("\u202E", "\U000E0001"), a byte that is not UTF-8 as
// "\xFF" and a backslash as "\\", so the line shows what was received and nothing can rewrite it.
// A text of more than `maxCharacters` characters is cut there and ends with an ellipsis.
class PrintableText {
 public:
  static constexpr size_t kMaxCharacters = 64;

  PrintableText() = delete;

  static std::string Escape(std::string_view text, size_t maxCharacters = kMaxCharacters);
};
