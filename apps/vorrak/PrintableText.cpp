/*
 * Rewrites a text one character at a time: ICU decodes the next UTF-8 sequence, and its code point
 * decides whether the bytes are copied, doubled or replaced by an escape. Bytes that do not decode
 * are written singly. The limit counts characters read, not bytes or the length of the output, so
 * an escape counts as one.
 */
#include "apps/vorrak/PrintableText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

// Decided by Unicode general category: a line feed is a control character, U+202E a format
// character and U+2028 a line separator. Ordinary spaces and unassigned code points pass
// unchanged.
bool MustEscape(UChar32 character) {
  switch (u_charType(character)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return true;
    default:
      return false;
  }
}

std::string Hex(const char* format, uint32_t value) {
  // The longest result is a backslash, "U" and eight digits, 11 bytes with the terminating NUL.
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), format, value);
  return buffer;
}

std::string CodePointEscape(UChar32 character) {
  return character <= 0xFFFF ? Hex("\\u%04X", character) : Hex("\\U%08X", character);
}

}  // namespace

std::string PrintableText::Escape(std::string_view text, size_t maxCharacters) {
  std::string printed;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
  size_t characters = 0;
  for (int32_t at = 0; at < length; ++characters) {
    // Tested only while input remains, so with a limit of 64 a text of exactly 64 characters stays
    // whole and one of 65 keeps 64 and gains the ellipsis.
    if (characters == maxCharacters) return printed.append(kEllipsis);
    const int32_t begin = at;
    UChar32 character = 0;
    U8_NEXT(bytes, at, length, character);
    if (character < 0) {
      printed += Hex("\\x%02X", bytes[begin]);  // not UTF-8: one byte at a time
      // U8_NEXT may have stepped over several bytes of a broken sequence. Going back to the byte
      // after `begin` gives each its own turn: E2 80 41 prints as \xE2, \x80 and A.
      at = begin + 1;
    } else if (character == '\\') {
      // Doubled so that a backslash in the input cannot be mistaken for the start of an escape
      // written here.
      printed += "\\\\";
    } else if (MustEscape(character)) {
      printed += CodePointEscape(character);
    } else {
      printed.append(text.substr(begin, at - begin));
    }
  }
  return printed;
}
