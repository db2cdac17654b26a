#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/room/protocol/Value.h"

namespace platform::room::protocol {

// First byte of every message; a peer speaking another version is refused.
constexpr uint8_t kProtocolVersion = 1;

// Structural limits the decoder enforces on everything it reads.
struct WireLimits {
  static constexpr size_t kMaxMessageBytes = 1 << 20;
  static constexpr size_t kMaxStringBytes = 4096;
  static constexpr size_t kMaxArrayLength = 1024;  // value arrays and every list
};

// ENet channels. Calls and notices are reliable and ordered; state streams go unreliable and
// sequenced on their own channel, so a lost reliable packet never holds them back.
enum class Channel : uint8_t { Reliable = 0, Stream = 1 };
constexpr size_t kChannelCount = 2;

// Data of an ENet disconnect. A time-out carries 0, so every deliberate reason is non-zero.
enum class DisconnectReason : uint32_t {
  TimedOut = 0,
  Goodbye = 1,         // the client left
  ServerShutdown = 2,  // roomd stopped
  BadHandshake = 3,    // wrong protocol version, or no valid hello first
};

// Second byte of every message. Client-to-server kinds are below 64, server-to-client ones from 64.
enum class MessageKind : uint8_t {
  Hello = 1,
  JoinRandom = 2,
  CreateRoom = 3,
  JoinRoom = 4,
  LeaveRoom = 5,
  SetNickName = 6,
  SetRoomProperties = 7,
  SetPlayerProperties = 8,
  SetMasterClient = 9,
  LoadLevel = 10,
  Instantiate = 11,
  Destroy = 12,
  Rpc = 13,
  Stream = 14,

  ConnectedToMaster = 64,
  JoinRandomFailed = 65,
  CreateRoomFailed = 66,
  JoinRoomFailed = 67,
  RoomCreated = 68,
  JoinedRoom = 69,
  LeftRoom = 70,
  PlayerEntered = 71,
  PlayerLeft = 72,
  MasterSwitched = 73,
  RoomPropertiesChanged = 74,
  PlayerPropertiesChanged = 75,
  NickNameChanged = 76,
  LevelLoad = 77,
  Instantiated = 78,
  Destroyed = 79,
  RpcCall = 80,
  StreamData = 81,
};

// Who receives a remote call. All and Others reach the same clients through the server; with All,
// MasterClient and Player the sending client runs its own share at once without the server.
enum class RpcTarget : uint8_t {
  All = 0,
  Others = 1,
  MasterClient = 2,
  AllViaServer = 3,  // the server echoes it to the sender too
  Player = 4,        // the actor named by the call
  AllBuffered = 5,
  OthersBuffered = 6,
  AllBufferedViaServer = 7,
};

// Why a join or create request failed.
enum class ErrorCode : uint8_t {
  None = 0,
  NoMatchFound = 1,
  RoomFull = 2,
  RoomNotFound = 3,
  RoomNameTaken = 4,
  AlreadyInRoom = 5,
  InvalidRequest = 6,
};

// Highest wire value of each enum the decoder accepts.
template <typename E>
struct WireEnum;
template <>
struct WireEnum<RpcTarget> {
  static constexpr uint8_t kMax = 7;
};
template <>
struct WireEnum<ErrorCode> {
  static constexpr uint8_t kMax = 6;
};

bool IsBuffered(RpcTarget target);

// A member of a room as other members see it.
struct PlayerInfo {
  int32_t actorNumber = 0;
  std::string nickName;
  Properties properties;

  bool operator==(const PlayerInfo&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.actorNumber) && io(s.nickName) && io(s.properties);
  }
};

// The values one network view writes in one stream tick, in the writer's order.
struct StreamEntry {
  int32_t viewId = 0;
  ValueArray values;

  bool operator==(const StreamEntry&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.viewId) && io(s.values);
  }
};

}  // namespace platform::room::protocol
