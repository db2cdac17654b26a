#include "platform/room/client/PrintableText.h"

namespace platform::room {

std::string PrintableText(std::string_view text) {
  constexpr size_t kMaxBytes = 64;
  size_t end = text.size();
  if (end > kMaxBytes) {
    end = kMaxBytes;
    // Back up over UTF-8 continuation bytes so no character is split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string printable(text.substr(0, end));
  for (char& c : printable) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  if (end < text.size()) printable += "...";
  return printable;
}

}  // namespace platform::room
