#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/room/protocol/ProtocolTypes.h"

// Messages roomd sends to a client. Each lists its fields once, in wire order, for the codec.
namespace platform::room::protocol::ToClient {

// The answer to a valid hello: the client may now join or create rooms.
struct ConnectedToMaster {
  static constexpr MessageKind kKind = MessageKind::ConnectedToMaster;
  bool operator==(const ConnectedToMaster&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self&, Io&) {
    return true;
  }
};

// The three failures share one layout: a code and a text for the log.
template <MessageKind K>
struct RequestFailed {
  static constexpr MessageKind kKind = K;
  ErrorCode code = ErrorCode::None;
  std::string message;
  bool operator==(const RequestFailed&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.code) && io(s.message);
  }
};
using JoinRandomFailed = RequestFailed<MessageKind::JoinRandomFailed>;
using CreateRoomFailed = RequestFailed<MessageKind::CreateRoomFailed>;
using JoinRoomFailed = RequestFailed<MessageKind::JoinRoomFailed>;

// Sent to the creator just before its JoinedRoom.
struct RoomCreated {
  static constexpr MessageKind kKind = MessageKind::RoomCreated;
  std::string name;
  bool operator==(const RoomCreated&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.name);
  }
};

// The room as the joiner finds it. The cached creations, buffered calls, scene-object
// destructions and latest stream values follow as ordinary messages, oldest first.
struct JoinedRoom {
  static constexpr MessageKind kKind = MessageKind::JoinedRoom;
  std::string name;
  uint8_t maxPlayers = 0;
  Properties properties;
  std::vector<std::string> lobbyProperties;
  int32_t localActor = 0;
  int32_t masterActor = 0;
  std::vector<PlayerInfo> players;  // every member, the joiner included, by actor number
  std::string level;                // the master's loaded level; empty when none was loaded
  bool operator==(const JoinedRoom&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.name) && io(s.maxPlayers) && io(s.properties) && io(s.lobbyProperties) && io(s.localActor) &&
           io(s.masterActor) && io(s.players) && io(s.level);
  }
};

// The answer to LeaveRoom: the client is back at the master and may join again.
struct LeftRoom {
  static constexpr MessageKind kKind = MessageKind::LeftRoom;
  bool operator==(const LeftRoom&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self&, Io&) {
    return true;
  }
};

struct PlayerEntered {
  static constexpr MessageKind kKind = MessageKind::PlayerEntered;
  PlayerInfo player;
  bool operator==(const PlayerEntered&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.player);
  }
};

// Follows the Destroyed notices of the leaver's objects.
struct PlayerLeft {
  static constexpr MessageKind kKind = MessageKind::PlayerLeft;
  int32_t actorNumber = 0;
  bool operator==(const PlayerLeft&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.actorNumber);
  }
};

struct MasterSwitched {
  static constexpr MessageKind kKind = MessageKind::MasterSwitched;
  int32_t masterActor = 0;
  bool operator==(const MasterSwitched&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.masterActor);
  }
};

// Sent to every member, the writer included, with the keys as applied (none: removed).
struct RoomPropertiesChanged {
  static constexpr MessageKind kKind = MessageKind::RoomPropertiesChanged;
  int32_t byActor = 0;
  Properties changed;
  bool operator==(const RoomPropertiesChanged&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.byActor) && io(s.changed);
  }
};

struct PlayerPropertiesChanged {
  static constexpr MessageKind kKind = MessageKind::PlayerPropertiesChanged;
  int32_t actorNumber = 0;
  Properties changed;
  bool operator==(const PlayerPropertiesChanged&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.actorNumber) && io(s.changed);
  }
};

struct NickNameChanged {
  static constexpr MessageKind kKind = MessageKind::NickNameChanged;
  int32_t actorNumber = 0;
  std::string nickName;
  bool operator==(const NickNameChanged&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.actorNumber) && io(s.nickName);
  }
};

// The master loaded a level: every other member loads it too. Everything networked of the
// previous level is gone from the room.
struct LevelLoad {
  static constexpr MessageKind kKind = MessageKind::LevelLoad;
  std::string level;
  bool operator==(const LevelLoad&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.level);
  }
};

struct Instantiated {
  static constexpr MessageKind kKind = MessageKind::Instantiated;
  int32_t ownerActor = 0;  // 0: owned by the room
  std::vector<int32_t> viewIds;
  std::string templatePath;
  engine::Vector3 position;
  engine::Quaternion rotation;
  uint8_t group = 0;
  ValueArray data;
  bool operator==(const Instantiated&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.ownerActor) && io(s.viewIds) && io(s.templatePath) && io(s.position) && io(s.rotation) &&
           io(s.group) && io(s.data);
  }
};

// An object (named by its first view id) or a scene object is gone.
struct Destroyed {
  static constexpr MessageKind kKind = MessageKind::Destroyed;
  int32_t objectId = 0;
  bool operator==(const Destroyed&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.objectId);
  }
};

struct Rpc {
  static constexpr MessageKind kKind = MessageKind::RpcCall;
  int32_t senderActor = 0;
  int32_t viewId = 0;
  std::string method;
  ValueArray args;
  bool operator==(const Rpc&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.senderActor) && io(s.viewId) && io(s.method) && io(s.args);
  }
};

struct Stream {
  static constexpr MessageKind kKind = MessageKind::StreamData;
  int32_t senderActor = 0;
  std::vector<StreamEntry> entries;
  bool operator==(const Stream&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.senderActor) && io(s.entries);
  }
};

using Message =
    std::variant<ConnectedToMaster, JoinRandomFailed, CreateRoomFailed, JoinRoomFailed, RoomCreated,
                 JoinedRoom, LeftRoom, PlayerEntered, PlayerLeft, MasterSwitched, RoomPropertiesChanged,
                 PlayerPropertiesChanged, NickNameChanged, LevelLoad, Instantiated, Destroyed, Rpc, Stream>;

}  // namespace platform::room::protocol::ToClient
