#include "tools/devserver/NicknameRules.h"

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
  if (at + static_cast<size_t>(extra) >= text.size()) return 0xFFFFFFFF;
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + static_cast<size_t>(i));
    if ((next & 0xC0) != 0x80) return 0xFFFFFFFF;
    value = (value << 6) | (next & 0x3F);
  }
  static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (value < kMinimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFFFFFF;
  at += static_cast<size_t>(extra) + 1;
  return value;
}

bool IsControl(uint32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool HasBannedContent(std::string_view nickname, const NicknameRule& rule) {
  if (nickname.find_first_of(rule.banned_characters) != std::string_view::npos) return true;
  const std::string lower = LowerAscii(nickname);
  for (const std::string& word : rule.banned_words) {
    if (!word.empty() && lower.find(LowerAscii(word)) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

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
  if (length > rule.max_length) return ResultCode::TooLongNick;
  if (length < rule.min_length || nickname.front() == ' ' || nickname.back() == ' ')
    return ResultCode::SlangNick;
  size_t at = 0;
  while (at < nickname.size()) {
    if (IsControl(NextCodePoint(nickname, at))) return ResultCode::SlangNick;
  }
  return HasBannedContent(nickname, rule) ? ResultCode::SlangNick : ResultCode::Ok;
}

}  // namespace devserver
