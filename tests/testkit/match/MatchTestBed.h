#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/types/TankType.h"
#include "tests/testkit/http/LocalHttpServer.h"
#include "tests/testkit/match/MatchClient.h"
#include "tools/roomd/RoomServer.h"

namespace testkit::match {

// The one way multi-client tests run: N client worlds in this process, each with its own room client,
// against an in-process roomd on 127.0.0.1, stepped in lock-step simulated frames: every step services
// the server, runs one 1/60 s frame of each world in the order they were added, then services the
// server and every client's link until nothing is on the way, so a message sent in frame N is handled
// in frame N+1 whatever the machine's load. A loopback HTTP server takes the analytics documents and
// the connectivity probe.
//
//   MatchTestBed bed;
//   auto clients = bed.StartMatch({TankType::Destroyer, TankType::Mammoth});  // both spawned and placed
//   MatchClient& a = *clients[0];
//   a.Drive(engine::Vector3(1, 0, 0));      // the move pad, as a finger drags it
//   bed.StepSeconds(1);
//   TankController* copy = clients[1]->CopyOf(a.MyTank());  // b's copy follows by the stream
//
// Clients join one by one through the game's own matchmaking (PhotonMatchingManager::Connect with
// FreeForAll): the first creates the room and loads "GameScene_Crown", the others join it, and each
// client's player character creates its tank, which stands on a start point 1.5 s later.
class MatchTestBed {
 public:
  static constexpr const char* kVersionPrefix = "1.0.0";
  static constexpr uint32_t kSeed = 20261226;

  MatchTestBed();
  ~MatchTestBed();
  MatchTestBed(const MatchTestBed&) = delete;
  MatchTestBed& operator=(const MatchTestBed&) = delete;

  // A new client that has not connected yet; the nickname defaults to "Player<n>".
  MatchClient& AddClient(TankType tankType = TankType::Destroyer, std::string nickname = {});
  // Connects the client through the matchmaking and steps until its tank exists (it is still parked).
  bool Join(MatchClient& client);
  // Steps until the client's tank has left the parking place and stands on a start point.
  bool WaitUntilPlaced(MatchClient& client);
  // One client per tank type, each joined and placed, every client seeing every tank.
  std::vector<MatchClient*> StartMatch(const std::vector<TankType>& tankTypes);
  // Every client sees a copy of every other client's tank.
  bool WaitUntilAllSeeAll();
  // Ends a client's world as a closed app does: the server drops it, the others see it leave.
  void RemoveClient(MatchClient& client);

  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // Steps until the condition holds; false when the frame budget ran out first. Frames only:
  // the wall clock never decides.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200);

  const std::vector<std::unique_ptr<MatchClient>>& Clients() const { return _clients; }
  roomd::RoomServer& Server() { return _server; }
  // The analytics documents posted so far (path "/<app key>/<kind>/" and JSON body).
  std::vector<RecordedRequest> AnalyticsDocuments() const;

 private:
  void SetUpClientWorld(MatchClient& client);
  void SettleNetwork();

  roomd::RoomServer _server;
  LocalHttpServer _http;
  std::vector<std::unique_ptr<MatchClient>> _clients;
};

}  // namespace testkit::match
