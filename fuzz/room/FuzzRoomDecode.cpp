// Feeds arbitrary bytes to both directions of the room protocol decoder. Whatever it accepts
// must encode back to exactly the same bytes (the encoding is canonical), and nothing may crash.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/room/protocol/MessageCodec.h"

namespace {

using platform::room::protocol::MessageCodec;

template <typename Message>
void CheckRoundTrip(std::span<const uint8_t> bytes) {
  Message decoded;
  if (!MessageCodec::Decode(bytes, decoded)) return;
  std::vector<uint8_t> encoded;
  if (!MessageCodec::Encode(decoded, encoded)) std::abort();
  if (encoded.size() != bytes.size() || !std::equal(encoded.begin(), encoded.end(), bytes.begin())) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  CheckRoundTrip<platform::room::protocol::ToServer::Message>(bytes);
  CheckRoundTrip<platform::room::protocol::ToClient::Message>(bytes);
  return 0;
}
