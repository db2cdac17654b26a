#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/room/protocol/ToServer.h"
#include "tests/testkit/room/RoomTestClient.h"
#include "tools/roomd/RoomServer.h"

namespace testkit::room {

using namespace std::chrono_literals;

// An in-process roomd on 127.0.0.1 (a port the system picks) and raw clients, all driven from
// the test's thread: PumpUntil services the server and every client in turn until a condition
// holds or the time limit passes. Nothing runs between pumps, so tests are ordered and repeatable.
class RoomTestBed {
 public:
  static constexpr const char* kVersion = "1.0.0DEV";

  explicit RoomTestBed(roomd::ServerOptions options = {});
  ~RoomTestBed();

  // ENet time-outs short enough that a vanished client is dropped within about a second.
  static platform::room::PeerTimeouts FastTimeouts();
  static roomd::ServerOptions FastServer();

  roomd::RoomServer& Server() { return _server; }
  uint16_t Port() const { return _server.Port(); }

  RoomTestClient& AddClient(std::string label = {});
  // Ends the client with a goodbye and forgets it.
  void RemoveClient(RoomTestClient& client);
  // Something else to service on every pump (a raw peer); returns an id for RemovePump.
  int AddPump(std::function<void()> pump);
  void RemovePump(int id);

  // False when the limit passed first.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s);
  void PumpFor(std::chrono::milliseconds duration);

  // Each helper pumps until the answer arrives and returns whether it was the hoped-for one.
  bool Connect(RoomTestClient& client, const std::string& version = kVersion,
               const platform::room::PeerTimeouts& timeouts = {});
  bool CreateRoom(RoomTestClient& client, const platform::room::protocol::ToServer::CreateRoom& request);
  bool JoinRoom(RoomTestClient& client, const std::string& name);
  bool JoinRandom(RoomTestClient& client, const platform::room::protocol::Properties& expected);
  // n connected clients in one new room named `name`; the first created it and is the master.
  // Returns them once every one has seen all the others enter.
  std::vector<RoomTestClient*> MakeRoom(int n, const std::string& name, const std::string& version = kVersion,
                                        const platform::room::PeerTimeouts& timeouts = {});

  template <typename T>
  bool WaitFor(RoomTestClient& client, size_t count = 1, std::chrono::milliseconds limit = 5s) {
    return PumpUntil([&] { return client.Count<T>() >= count; }, limit);
  }

 private:
  roomd::RoomServer _server;
  std::vector<std::unique_ptr<RoomTestClient>> _clients;
  std::map<int, std::function<void()>> _pumps;
  int _nextPump = 1;
};

}  // namespace testkit::room
