#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/platform/room/client/ClientWorld.h"
#include "tools/roomd/RoomServer.h"

namespace platform::room::testing {

// An in-process roomd on 127.0.0.1 and client worlds driven from the test's thread: every step
// services the server and runs one frame of each world, in turn.
class OnlineRoomTest : public ::testing::Test {
 protected:
  static constexpr const char* kVersion = "1.0.0DEV";

  OnlineRoomTest();
  ~OnlineRoomTest() override;

  ClientWorld& AddClient();
  // Steps until the condition holds; false when the frame budget (or 10 s) ran out first.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000);
  void StepFrames(int frames);
  // Services the server and the listed clients' transports only: no frames anywhere else.
  void PumpWithout(ClientWorld& idle, int rounds);

  bool Connect(ClientWorld& client);
  // A room of game mode 2 ("mode" listed in the lobby); the creator is its master.
  bool CreateRoom(ClientWorld& client);
  bool JoinRandom(ClientWorld& client);
  // n clients in one room, the first the master, each having seen all the others enter.
  std::vector<ClientWorld*> MakeRoom(int n);

  roomd::RoomServer& Server() { return _server; }

 private:
  roomd::RoomServer _server;
  std::vector<std::unique_ptr<ClientWorld>> _clients;
};

}  // namespace platform::room::testing
