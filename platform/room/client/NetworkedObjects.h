#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/room/protocol/ToClient.h"

namespace engine {
class GameObject;
}

namespace platform::room {

class NetworkView;
class RoomClient;

// Networked creation and destruction: a copy of an object template on every client of the room,
// owned by its creator and kept by the room for later joiners, until its owner (the master client
// for the room's objects) destroys it everywhere.
class NetworkedObjects {
 public:
  explicit NetworkedObjects(RoomClient& client) : _client(client) {}

  engine::GameObject* Instantiate(std::string_view templatePath, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, uint8_t group,
                                  protocol::ValueArray data);
  bool Destroy(engine::GameObject* object);
  void Apply(const protocol::ToClient::Instantiated& created);
  void Apply(const protocol::ToClient::Destroyed& destroyed);

 private:
  // The copy's views, or none (and the copy discarded) when their number is not 1 to 8.
  std::vector<NetworkView*> ViewsOf(engine::GameObject& root, std::string_view templatePath);
  void Number(const std::vector<NetworkView*>& views, const std::vector<int32_t>& ids, int32_t owner,
              uint8_t group, const protocol::ValueArray& data, engine::GameObject& root);
  // Why a creation from the room cannot be made here; null when it can.
  const char* CheckCreated(const protocol::ToClient::Instantiated& created) const;

  RoomClient& _client;
};

}  // namespace platform::room
