/*
 * Fills protocol request structs from a few arguments, moving strings and arrays into them.
 */
#include "tests/testkit/room/RoomMessages.h"

namespace testkit::room {

namespace protocol = platform::room::protocol;
namespace ToServer = protocol::ToServer;

ToServer::CreateRoom RoomMessages::MatchRoom(int32_t mode, std::string name) {
  // The mode appears twice: as a property with its value, and by key in the list the lobby shows.
  return ToServer::CreateRoom{std::move(name), 8, {{"mode", protocol::Value(mode)}}, {"mode"}};
}

ToServer::Instantiate RoomMessages::Object(std::vector<int32_t> viewIds, std::string templatePath) {
  return ToServer::Instantiate{
      std::move(viewIds), std::move(templatePath), engine::Vector3{}, engine::Quaternion{}, 0, {}};
}

ToServer::Rpc RoomMessages::Call(int32_t viewId, std::string method, protocol::RpcTarget target,
                                 protocol::ValueArray args, int32_t targetActor) {
  // The struct takes the target actor before the arguments, the reverse of this signature.
  return ToServer::Rpc{viewId, std::move(method), target, targetActor, std::move(args)};
}

}  // namespace testkit::room
