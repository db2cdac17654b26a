/*
 * Walks the text one sequence at a time. The lead byte fixes the length and the range of the
 * second byte; later bytes need only be continuation bytes. Empty text is valid.
 */
#include "platform/room/protocol/Utf8.h"

#include <cstdint>

namespace platform::room::protocol {
namespace {

bool IsContinuation(uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// Length of the sequence led by `lead`, with the range its second byte must fall in; 0 if invalid.
int SequenceLength(uint8_t lead, uint8_t& secondMin, uint8_t& secondMax) {
  secondMin = 0x80;
  secondMax = 0xBF;
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only lead overlong forms: C1 BF would be U+007F
  // again.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (lead == 0xE0) secondMin = 0xA0;  // overlong
    if (lead == 0xED) secondMax = 0x9F;  // surrogates
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (lead == 0xF0) secondMin = 0x90;  // overlong
    if (lead == 0xF4) secondMax = 0x8F;  // above U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    uint8_t secondMin = 0;
    uint8_t secondMax = 0;
    int length = SequenceLength(static_cast<uint8_t>(text[i]), secondMin, secondMax);
    // Tested before further bytes are read, so a sequence cut off at the end, such as E2 82, fails
    // instead of indexing past the view.
    if (length == 0 || i + length > text.size()) return false;
    if (length > 1) {
      auto second = static_cast<uint8_t>(text[i + 1]);
      if (second < secondMin || second > secondMax) return false;
      for (int k = 2; k < length; ++k) {
        if (!IsContinuation(static_cast<uint8_t>(text[i + k]))) return false;
      }
    }
    i += length;
  }
  return true;
}

}  // namespace platform::room::protocol
