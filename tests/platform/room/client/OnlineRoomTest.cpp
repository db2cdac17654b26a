/*
 * Drives an in-process server and a set of client worlds in lockstep, so that tests can wait for
 * network effects by condition. StepUntil does the work: each pass services the server, then runs
 * one frame of each client, until the condition holds or a limit is reached. The connection and
 * room helpers issue a request and step until the client's state shows the outcome. MakeRoom
 * chains them client by client, then waits until the player lists are complete.
 */
#include "tests/platform/room/client/OnlineRoomTest.h"

#include <chrono>
#include <thread>

#include "tests/testkit/room/RoomTestBed.h"

namespace platform::room::testing {

OnlineRoomTest::OnlineRoomTest() : _server(testkit::room::RoomTestBed::FastServer()) {
  EXPECT_TRUE(_server.Start()) << "in-process roomd did not start";
}

OnlineRoomTest::~OnlineRoomTest() {
  // Worlds remember which one was current before them, so they go newest first.
  while (!_clients.empty()) _clients.pop_back();
  _server.Service(0);
}

ClientWorld& OnlineRoomTest::AddClient() {
  _clients.push_back(std::make_unique<ClientWorld>());
  _clients.back()->Client().SetPeerTimeouts(testkit::room::RoomTestBed::FastTimeouts());
  return *_clients.back();
}

bool OnlineRoomTest::StepUntil(const std::function<bool()>& done, int maxFrames) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) break;
    _server.Service(0);
    for (auto& client : _clients) client->Frame();
    std::this_thread::yield();
  }
  // The last pass may have fulfilled the condition, so it is asked once more. A condition with
  // side effects can thus run maxFrames + 1 times.
  return done();
}

void OnlineRoomTest::StepFrames(int frames) {
  // The condition counts its own evaluations. With frames = 2 it sees 0, 1 and 2 and holds at the
  // third, after two full passes; the extra one in the budget pays for that last evaluation.
  int stepped = 0;
  StepUntil([&] { return stepped++ >= frames; }, frames + 1);
}

// Every client except idle runs a whole frame in each round. Idle is recognised by address, so it
// must be the object AddClient returned.
void OnlineRoomTest::PumpWithout(ClientWorld& idle, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    _server.Service(1);
    for (auto& client : _clients) {
      if (client.get() != &idle) client->Frame();
    }
  }
}

bool OnlineRoomTest::Connect(ClientWorld& client) {
  if (!client.Client().Connect("127.0.0.1", _server.Port(), kVersion)) return false;
  // A failed attempt also leaves Connecting, so the wait ends early on failure and the state is
  // then compared to tell the two outcomes apart.
  return StepUntil([&] { return client.Client().State() != ConnectionState::Connecting; }) &&
         client.Client().State() == ConnectionState::ConnectedToMaster;
}

bool OnlineRoomTest::CreateRoom(ClientWorld& client) {
  // JoinRandom asks for the same mode value, so the two must change together.
  RoomOptions options{8, {{"mode", protocol::Value(int32_t{2})}}, {"mode"}};
  return client.Client().CreateRoom("", options) && StepUntil([&] { return client.Client().InRoom(); });
}

bool OnlineRoomTest::JoinRandom(ClientWorld& client) {
  return client.Client().JoinRandomRoom({{"mode", protocol::Value(int32_t{2})}}) &&
         StepUntil([&] { return client.Client().InRoom(); });
}

std::vector<ClientWorld*> OnlineRoomTest::MakeRoom(int n) {
  std::vector<ClientWorld*> members;
  for (int i = 0; i < n; ++i) {
    ClientWorld& client = AddClient();
    // Each client is in the room before the next one starts, which makes members[0] the creator
    // and keeps the later ones in joining order. A failure is recorded but the loop goes on, so
    // the result still has n entries.
    bool in = Connect(client) && (i == 0 ? CreateRoom(client) : JoinRandom(client));
    EXPECT_TRUE(in) << "client " << i << " did not get into the room";
    members.push_back(&client);
  }
  bool settled = StepUntil([&] {
    for (ClientWorld* member : members) {
      if (member->Client().PlayerList().size() != members.size()) return false;
    }
    return true;
  });
  EXPECT_TRUE(settled) << "the members did not all see each other";
  return members;
}

}  // namespace platform::room::testing
