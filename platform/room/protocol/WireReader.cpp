/*
 * Decodes primitives from a byte span through one cursor that each read moves forward. Lengths are
 * checked before bytes are touched, and an output changes only once its value is accepted. A
 * refused float, string or count may already have moved the cursor, so a failed read cannot simply
 * be retried.
 */
#include "platform/room/protocol/WireReader.h"

#include <bit>
#include <cmath>

#include "platform/room/protocol/ProtocolTypes.h"
#include "platform/room/protocol/Utf8.h"

namespace platform::room::protocol {

bool WireReader::ReadU8(uint8_t& v) {
  if (!Has(1)) return false;
  v = _bytes[_pos++];
  return true;
}

bool WireReader::ReadU16(uint16_t& v) {
  if (!Has(2)) return false;
  v = static_cast<uint16_t>(_bytes[_pos] | (_bytes[_pos + 1] << 8));
  _pos += 2;
  return true;
}

bool WireReader::ReadI32(int32_t& v) {
  if (!Has(4)) return false;
  uint32_t u = 0;
  // Each byte is widened to unsigned first, because a promoted int shifted by 24 could run into
  // the sign bit.
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(_bytes[_pos + i]) << (8 * i);
  _pos += 4;
  v = static_cast<int32_t>(u);
  return true;
}

bool WireReader::ReadFloat(float& v) {
  int32_t bits = 0;
  if (!ReadI32(bits)) return false;
  float value = std::bit_cast<float>(static_cast<uint32_t>(bits));
  if (!std::isfinite(value)) return false;
  v = value;
  return true;
}

bool WireReader::ReadString(std::string& text) {
  uint16_t length = 0;
  // The prefix is consumed by now, so Has counts text bytes alone.
  if (!ReadU16(length) || length > WireLimits::kMaxStringBytes || !Has(length)) return false;
  std::string value(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
  if (!IsValidUtf8(value)) return false;
  _pos += length;
  text = std::move(value);
  return true;
}

bool WireReader::ReadCount(size_t& count) {
  uint16_t n = 0;
  if (!ReadU16(n) || n > WireLimits::kMaxArrayLength) return false;
  count = n;
  return true;
}

}  // namespace platform::room::protocol
