/*
 * Decides whether a nickname is acceptable. Check first has Length decode the whole text, which
 * proves it valid UTF-8, then tests the length, outer spaces, invisible characters and finally the
 * banned lists. Later steps depend on that first pass: they decode again without looking for
 * errors.
 */
#include "tools/devserver/NicknameRules.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <string>

namespace devserver {
namespace {

// Decodes one UTF-8 sequence at `at`; 0xFFFFFFFF for an invalid one (overlong, surrogate, too big).
uint32_t NextCodePoint(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int extra = 0;
  uint32_t value = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07;
  } else {
    return 0xFFFFFFFF;
  }
  // The last continuation byte has to lie inside the text before it is read.
  if (at + static_cast<size_t>(extra) >= text.size()) return 0xFFFFFFFF;
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + static_cast<size_t>(i));
    if ((next & 0xC0) != 0x80) return 0xFFFFFFFF;
    value = (value << 6) | (next & 0x3F);
  }
  // The smallest value that needs this many extra bytes; C0 80 decodes to 0, below 0x80, and is
  // refused as overlong.
  static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (value < kMinimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFFFFFF;
  at += static_cast<size_t>(extra) + 1;
  return value;
}

// Controls, line and paragraph separators, and format characters (zero-width, bidirectional
// controls and the like), which make a name look other than it is.
bool IsInvisible(uint32_t c) {
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return true;
    default:
      return false;
  }
}

// Compatibility folding with case folding (NFKC_Casefold): full-width and other look-alike forms
// become the plain letters they show. Empty when ICU cannot fold.
std::string Folded(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
  if (U_FAILURE(status)) return {};
  const icu::UnicodeString folded =
      fold->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size())), status);
  std::string out;
  if (U_SUCCESS(status)) folded.toUTF8String(out);
  return out;
}

bool HasBannedContent(std::string_view nickname, const NicknameRule& rule) {
  const std::string folded = Folded(nickname);
  // Refuses a name when folding fails or leaves nothing, since the word list could not be checked
  // against it.
  if (folded.empty()) return true;
  // Banned characters are sought in both forms, because folding can turn a look-alike into a
  // banned character or change one that was typed directly.
  for (std::string_view text : {nickname, std::string_view(folded)}) {
    if (text.find_first_of(rule.banned_characters) != std::string_view::npos) return true;
  }
  for (const std::string& word : rule.banned_words) {
    // Words are folded like the name, so the list may use either case. An empty word is skipped
    // because it would be found in every name.
    if (!word.empty() && folded.find(Folded(word)) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// Counts code points, not bytes or visible characters: a letter followed by a combining accent
// counts as 2. Returns -1 for invalid UTF-8.
int NicknameRules::Length(std::string_view text) {
  int count = 0;
  size_t at = 0;
  while (at < text.size()) {
    if (NextCodePoint(text, at) == 0xFFFFFFFF) return -1;
    ++count;
  }
  return count;
}

ResultCode NicknameRules::Check(std::string_view nickname, const NicknameRule& rule) {
  const int length = Length(nickname);
  if (length < 0) return ResultCode::SlangNick;
  // Excess length has a result code of its own; the other refusals share SlangNick.
  if (length > rule.max_length) return ResultCode::TooLongNick;
  if (length < rule.min_length || nickname.front() == ' ' || nickname.back() == ' ')
    return ResultCode::SlangNick;
  size_t at = 0;
  while (at < nickname.size()) {
    if (IsInvisible(NextCodePoint(nickname, at))) return ResultCode::SlangNick;
  }
  return HasBannedContent(nickname, rule) ? ResultCode::SlangNick : ResultCode::Ok;
}

}  // namespace devserver
