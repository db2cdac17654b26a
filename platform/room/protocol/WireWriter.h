#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::room::protocol {

// Appends little-endian primitives. The checked writes refuse what a strict reader would reject.
class WireWriter {
 public:
  explicit WireWriter(std::vector<uint8_t>& out) : _out(out) {}

  void WriteU8(uint8_t v) { _out.push_back(v); }
  void WriteU16(uint16_t v);
  void WriteI32(int32_t v);
  // False for NaN and infinities.
  bool WriteFloat(float v);
  // u16 byte length, then the bytes; false when too long or not UTF-8.
  bool WriteString(std::string_view text);
  // u16 element count; false above WireLimits::kMaxArrayLength.
  bool WriteCount(size_t count);

 private:
  std::vector<uint8_t>& _out;
};

}  // namespace platform::room::protocol
