#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/room/protocol/ToClient.h"
#include "platform/room/protocol/ToServer.h"

namespace platform::room::protocol {

// A message is [protocol version u8][kind u8][fields in the order the struct lists them].
// Encode refuses (returns false) anything Decode would reject; Decode accepts only the exact
// encoding of a valid message and never throws, so decode-then-encode gives back the same bytes.
class MessageCodec {
 public:
  static bool Encode(const ToServer::Message& message, std::vector<uint8_t>& out);
  static bool Encode(const ToClient::Message& message, std::vector<uint8_t>& out);
  // Encode into `out`'s own capacity, so that one buffer serves every send; after a refusal it
  // holds a partial encoding.
  static bool EncodeReusing(const ToServer::Message& message, std::vector<uint8_t>& out);
  static bool Decode(std::span<const uint8_t> bytes, ToServer::Message& out);
  static bool Decode(std::span<const uint8_t> bytes, ToClient::Message& out);
  // Decode into the buffers `message` holds when it is already of the kind (a recycled stream);
  // after a failure it holds a half-read message.
  static bool DecodeReusing(std::span<const uint8_t> bytes, ToClient::Message& message);

  // The kind byte of an encoded message, for logs; 0 when there is none.
  static uint8_t PeekKind(std::span<const uint8_t> bytes);
  static std::string_view KindName(MessageKind kind);
};

}  // namespace platform::room::protocol
