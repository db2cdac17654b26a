#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform::room::protocol {

// Reads little-endian primitives from bytes of a peer. Every read returns false instead of
// reading past the end or accepting a malformed value; it never throws.
class WireReader {
 public:
  explicit WireReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

  bool ReadU8(uint8_t& v);
  bool ReadU16(uint16_t& v);
  bool ReadI32(int32_t& v);
  // Rejects NaN and infinities.
  bool ReadFloat(float& v);
  // Rejects lengths above WireLimits::kMaxStringBytes and text that is not UTF-8.
  bool ReadString(std::string& text);
  // Rejects counts above WireLimits::kMaxArrayLength.
  bool ReadCount(size_t& count);

  bool AtEnd() const { return _pos == _bytes.size(); }

 private:
  bool Has(size_t n) const { return _bytes.size() - _pos >= n; }

  std::span<const uint8_t> _bytes;
  size_t _pos = 0;
};

}  // namespace platform::room::protocol
