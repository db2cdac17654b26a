/*
 * Appends primitives to the caller's vector, low byte first. The checked writes test their input
 * before adding a byte, so a refusal leaves the output as it was.
 */
#include "platform/room/protocol/WireWriter.h"

#include <bit>
#include <cmath>

#include "platform/room/protocol/ProtocolTypes.h"
#include "platform/room/protocol/Utf8.h"

namespace platform::room::protocol {

void WireWriter::WriteU16(uint16_t v) {
  _out.push_back(static_cast<uint8_t>(v));
  _out.push_back(static_cast<uint8_t>(v >> 8));
}

void WireWriter::WriteI32(int32_t v) {
  auto u = static_cast<uint32_t>(v);
  // Shifting the unsigned copy gives the two's complement bytes: -2 goes out as FE FF FF FF.
  for (int shift = 0; shift < 32; shift += 8) _out.push_back(static_cast<uint8_t>(u >> shift));
}

bool WireWriter::WriteFloat(float v) {
  if (!std::isfinite(v)) return false;
  WriteI32(static_cast<int32_t>(std::bit_cast<uint32_t>(v)));
  return true;
}

bool WireWriter::WriteString(std::string_view text) {
  if (text.size() > WireLimits::kMaxStringBytes || !IsValidUtf8(text)) return false;
  // The prefix counts bytes, not characters: a lone euro sign becomes 03 00 E2 82 AC.
  WriteU16(static_cast<uint16_t>(text.size()));
  _out.insert(_out.end(), text.begin(), text.end());
  return true;
}

bool WireWriter::WriteCount(size_t count) {
  if (count > WireLimits::kMaxArrayLength) return false;
  WriteU16(static_cast<uint16_t>(count));
  return true;
}

}  // namespace platform::room::protocol
