#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/room/protocol/ProtocolTypes.h"

// Messages a client sends to roomd. Each lists its fields once, in wire order, for the codec.
namespace platform::room::protocol::ToServer {

// First message of a connection; clients of different versions never meet.
struct Hello {
  static constexpr MessageKind kKind = MessageKind::Hello;
  std::string appVersion;
  bool operator==(const Hello&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.appVersion);
  }
};

// Joins the oldest open room whose lobby-listed properties equal every expected one.
struct JoinRandom {
  static constexpr MessageKind kKind = MessageKind::JoinRandom;
  Properties expected;
  uint8_t maxPlayers = 0;  // 0: any room size
  bool operator==(const JoinRandom&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.expected) && io(s.maxPlayers);
  }
};

struct CreateRoom {
  static constexpr MessageKind kKind = MessageKind::CreateRoom;
  std::string name;        // empty: the server names the room
  uint8_t maxPlayers = 0;  // 0: the server's limit
  Properties properties;
  std::vector<std::string> lobbyProperties;  // the keys random joins may match on
  bool operator==(const CreateRoom&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.name) && io(s.maxPlayers) && io(s.properties) && io(s.lobbyProperties);
  }
};

struct JoinRoom {
  static constexpr MessageKind kKind = MessageKind::JoinRoom;
  std::string name;
  bool operator==(const JoinRoom&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.name);
  }
};

struct LeaveRoom {
  static constexpr MessageKind kKind = MessageKind::LeaveRoom;
  bool operator==(const LeaveRoom&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self&, Io&) {
    return true;
  }
};

// Kept by the server for the connection and shown to every room joined later.
struct SetNickName {
  static constexpr MessageKind kKind = MessageKind::SetNickName;
  std::string nickName;
  bool operator==(const SetNickName&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.nickName);
  }
};

// Merges into the room's properties; a none value removes the key.
struct SetRoomProperties {
  static constexpr MessageKind kKind = MessageKind::SetRoomProperties;
  Properties properties;
  bool operator==(const SetRoomProperties&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.properties);
  }
};

// Merges into the sender's own player properties.
struct SetPlayerProperties {
  static constexpr MessageKind kKind = MessageKind::SetPlayerProperties;
  Properties properties;
  bool operator==(const SetPlayerProperties&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.properties);
  }
};

// Only the master client may hand its role over.
struct SetMasterClient {
  static constexpr MessageKind kKind = MessageKind::SetMasterClient;
  int32_t actorNumber = 0;
  bool operator==(const SetMasterClient&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.actorNumber);
  }
};

// Master only: the room remembers the level and tells every member and later joiner.
struct LoadLevel {
  static constexpr MessageKind kKind = MessageKind::LoadLevel;
  std::string level;
  bool operator==(const LoadLevel&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.level);
  }
};

// Networked creation. The creator picks the view ids from its own range (see ViewIds); ids of the
// room-object range make an object owned by the room, which only the master may create.
// The object is named by its first view id.
struct Instantiate {
  static constexpr MessageKind kKind = MessageKind::Instantiate;
  std::vector<int32_t> viewIds;
  std::string templatePath;
  engine::Vector3 position;
  engine::Quaternion rotation;
  uint8_t group = 0;
  ValueArray data;
  bool operator==(const Instantiate&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.viewIds) && io(s.templatePath) && io(s.position) && io(s.rotation) && io(s.group) &&
           io(s.data);
  }
};

struct Destroy {
  static constexpr MessageKind kKind = MessageKind::Destroy;
  int32_t objectId = 0;
  bool operator==(const Destroy&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.objectId);
  }
};

struct Rpc {
  static constexpr MessageKind kKind = MessageKind::Rpc;
  int32_t viewId = 0;
  std::string method;
  RpcTarget target = RpcTarget::All;
  int32_t targetActor = 0;  // read with RpcTarget::Player only
  ValueArray args;
  bool operator==(const Rpc&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.viewId) && io(s.method) && io(s.target) && io(s.targetActor) && io(s.args);
  }
};

// One stream tick of some of the sender's views; travels on Channel::Stream.
struct Stream {
  static constexpr MessageKind kKind = MessageKind::Stream;
  std::vector<StreamEntry> entries;
  bool operator==(const Stream&) const = default;
  template <typename Self, typename Io>
  static bool Fields(Self& s, Io& io) {
    return io(s.entries);
  }
};

using Message =
    std::variant<Hello, JoinRandom, CreateRoom, JoinRoom, LeaveRoom, SetNickName, SetRoomProperties,
                 SetPlayerProperties, SetMasterClient, LoadLevel, Instantiate, Destroy, Rpc, Stream>;

}  // namespace platform::room::protocol::ToServer
