/*
 * Frames messages with a version byte and a kind byte, and leaves the fields to FieldWriter and
 * FieldReader. The public methods are thin wrappers over two pairs of templates that work on
 * either direction's variant. The in-place pair works directly in the caller's storage and can
 * leave it partly filled. The other pair runs the in-place one on a temporary and moves the result
 * out only on success.
 */
#include "platform/room/protocol/MessageCodec.h"

#include <utility>

#include "platform/room/protocol/FieldCodec.h"

namespace platform::room::protocol {
namespace {

// The visit resolves the concrete message type, whose kKind supplies the second byte. A LeftRoom
// has no fields, so its whole encoding is the two bytes 1 and 70.
template <typename Variant>
bool EncodeInPlace(const Variant& message, std::vector<uint8_t>& out) {
  // Clearing keeps the vector's capacity, which is what lets a reused buffer avoid a new
  // allocation.
  out.clear();
  WireWriter w(out);
  FieldWriter fields(w);
  bool ok = std::visit(
      [&](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        w.WriteU8(kProtocolVersion);
        w.WriteU8(static_cast<uint8_t>(M::kKind));
        return M::Fields(m, fields);
      },
      message);
  // The size is known only after writing, so an oversized message is refused with its bytes
  // already in `out`. Exactly 1,048,576 bytes still passes.
  return ok && out.size() <= WireLimits::kMaxMessageBytes;
}

// On refusal `out` keeps what it held before.
template <typename Variant>
bool EncodeVariant(const Variant& message, std::vector<uint8_t>& out) {
  std::vector<uint8_t> bytes;
  if (!EncodeInPlace(message, bytes)) return false;
  out = std::move(bytes);
  return true;
}

// Compares the kind with each alternative of the variant in turn; the fold over || stops at the
// first match. A kind that belongs to the other direction, such as 5 in a ToClient decode, matches
// none, so the result is false and `out` is not touched.
template <typename Variant, size_t... I>
bool DecodeKind(MessageKind kind, FieldReader& fields, Variant& out, std::index_sequence<I...>) {
  bool ok = false;
  auto tryOne = [&](auto tag) {
    using M = typename decltype(tag)::type;
    if (M::kKind != kind) return false;
    M* m = std::get_if<M>(&out);
    // When the variant already holds this type, its fields are read over the old ones and their
    // buffers are reused. A field missing from the struct's Fields list would therefore keep its
    // value from the previous message.
    ok = M::Fields(m != nullptr ? *m : out.template emplace<M>(), fields);
    return true;
  };
  (tryOne(std::type_identity<std::variant_alternative_t<I, Variant>>{}) || ...);
  return ok;
}

// Size and version are checked before any field is read, so a failure there leaves `out`
// unchanged.
template <typename Variant>
bool DecodeInPlace(std::span<const uint8_t> bytes, Variant& out) {
  if (bytes.size() > WireLimits::kMaxMessageBytes) return false;
  WireReader r(bytes);
  uint8_t version = 0;
  uint8_t kind = 0;
  if (!r.ReadU8(version) || version != kProtocolVersion || !r.ReadU8(kind)) return false;
  FieldReader fields(r);
  // Leftover bytes make the decode fail: 1, 70 is a LeftRoom, but 1, 70, 0 is refused.
  return DecodeKind(static_cast<MessageKind>(kind), fields, out,
                    std::make_index_sequence<std::variant_size_v<Variant>>{}) &&
         r.AtEnd();
}

// Decodes into a fresh variant, so a failure at any field leaves the caller's message as it was.
template <typename Variant>
bool DecodeVariant(std::span<const uint8_t> bytes, Variant& out) {
  Variant decoded;
  if (!DecodeInPlace(bytes, decoded)) return false;
  out = std::move(decoded);
  return true;
}

}  // namespace

bool MessageCodec::Encode(const ToServer::Message& message, std::vector<uint8_t>& out) {
  return EncodeVariant(message, out);
}

bool MessageCodec::Encode(const ToClient::Message& message, std::vector<uint8_t>& out) {
  return EncodeVariant(message, out);
}

bool MessageCodec::EncodeReusing(const ToServer::Message& message, std::vector<uint8_t>& out) {
  return EncodeInPlace(message, out);
}

bool MessageCodec::Decode(std::span<const uint8_t> bytes, ToServer::Message& out) {
  return DecodeVariant(bytes, out);
}

bool MessageCodec::Decode(std::span<const uint8_t> bytes, ToClient::Message& out) {
  return DecodeVariant(bytes, out);
}

bool MessageCodec::DecodeReusing(std::span<const uint8_t> bytes, ToClient::Message& message) {
  return DecodeInPlace(bytes, message);
}

// Looks at position only: neither the version nor the kind is validated, so the result may name no
// known kind.
uint8_t MessageCodec::PeekKind(std::span<const uint8_t> bytes) {
  return bytes.size() >= 2 ? bytes[1] : 0;
}

// The switch has no default, so compilers that check enum switches can warn when a new kind lacks
// a name. A raw byte cast to MessageKind that matches no case falls through to "unknown".
std::string_view MessageCodec::KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Hello:
      return "Hello";
    case MessageKind::JoinRandom:
      return "JoinRandom";
    case MessageKind::CreateRoom:
      return "CreateRoom";
    case MessageKind::JoinRoom:
      return "JoinRoom";
    case MessageKind::LeaveRoom:
      return "LeaveRoom";
    case MessageKind::SetNickName:
      return "SetNickName";
    case MessageKind::SetRoomProperties:
      return "SetRoomProperties";
    case MessageKind::SetPlayerProperties:
      return "SetPlayerProperties";
    case MessageKind::SetMasterClient:
      return "SetMasterClient";
    case MessageKind::LoadLevel:
      return "LoadLevel";
    case MessageKind::Instantiate:
      return "Instantiate";
    case MessageKind::Destroy:
      return "Destroy";
    case MessageKind::Rpc:
      return "Rpc";
    case MessageKind::Stream:
      return "Stream";
    case MessageKind::ConnectedToMaster:
      return "ConnectedToMaster";
    case MessageKind::JoinRandomFailed:
      return "JoinRandomFailed";
    case MessageKind::CreateRoomFailed:
      return "CreateRoomFailed";
    case MessageKind::JoinRoomFailed:
      return "JoinRoomFailed";
    case MessageKind::RoomCreated:
      return "RoomCreated";
    case MessageKind::JoinedRoom:
      return "JoinedRoom";
    case MessageKind::LeftRoom:
      return "LeftRoom";
    case MessageKind::PlayerEntered:
      return "PlayerEntered";
    case MessageKind::PlayerLeft:
      return "PlayerLeft";
    case MessageKind::MasterSwitched:
      return "MasterSwitched";
    case MessageKind::RoomPropertiesChanged:
      return "RoomPropertiesChanged";
    case MessageKind::PlayerPropertiesChanged:
      return "PlayerPropertiesChanged";
    case MessageKind::NickNameChanged:
      return "NickNameChanged";
    case MessageKind::LevelLoad:
      return "LevelLoad";
    case MessageKind::Instantiated:
      return "Instantiated";
    case MessageKind::Destroyed:
      return "Destroyed";
    case MessageKind::RpcCall:
      return "RpcCall";
    case MessageKind::StreamData:
      return "StreamData";
  }
  return "unknown";
}

}  // namespace platform::room::protocol
