/*
 * Drives an in-process server, its clients and extra pumps from the calling thread. PumpUntil is
 * the only loop: the connect, create, join and room helpers send a request and then pump until the
 * client's state or filed events show the answer. Requests therefore make no progress until
 * someone pumps. MakeRoom builds on those helpers and reports failures through gtest expectations.
 */
#include "tests/testkit/room/RoomTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace testkit::room {

using platform::room::Disconnected;
using platform::room::PeerTimeouts;
using platform::room::RoomTransport;
namespace protocol = platform::room::protocol;
namespace ToClient = protocol::ToClient;
namespace ToServer = protocol::ToServer;

RoomTestBed::RoomTestBed(roomd::ServerOptions options) : _server(std::move(options)) {
  bool started = _server.Start();
  EXPECT_TRUE(started) << "in-process roomd did not start";
}

RoomTestBed::~RoomTestBed() {
  // Clients go while the server still runs, and one last service lets it handle what they sent on
  // leaving.
  _clients.clear();
  _server.Service(0);
}

PeerTimeouts RoomTestBed::FastTimeouts() {
  return PeerTimeouts{.limit = 8, .minimumMs = 500, .maximumMs = 1000, .pingIntervalMs = 100};
}

roomd::ServerOptions RoomTestBed::FastServer() {
  roomd::ServerOptions options;
  options.timeouts = FastTimeouts();
  return options;
}

RoomTestClient& RoomTestBed::AddClient(std::string label) {
  if (label.empty()) label = "client" + std::to_string(_clients.size() + 1);
  // Each client has its own allocation, so references handed out earlier survive growth of the
  // vector.
  _clients.push_back(std::make_unique<RoomTestClient>(std::move(label)));
  return *_clients.back();
}

void RoomTestBed::RemoveClient(RoomTestClient& client) {
  std::erase_if(_clients, [&](const auto& c) { return c.get() == &client; });
}

int RoomTestBed::AddPump(std::function<void()> pump) {
  _pumps.emplace(_nextPump, std::move(pump));
  // The counter only rises, so the id of a removed pump is not given out again.
  return _nextPump++;
}

void RoomTestBed::RemovePump(int id) {
  _pumps.erase(id);
}

bool RoomTestBed::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    _server.Service(0);
    for (auto& client : _clients) {
      if (client->Serviced()) client->Service();
    }
    // A pump must not remove itself from here: erasing the current entry would invalidate the
    // loop's iterator.
    for (auto& [id, pump] : _pumps) pump();
    // The condition is tested after a full round and before the deadline, so even a zero limit
    // services everyone once, and success in the last round counts.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(200us);
  }
}

void RoomTestBed::PumpFor(std::chrono::milliseconds duration) {
  PumpUntil([] { return false; }, duration);
}

bool RoomTestBed::Connect(RoomTestClient& client, const std::string& version, const PeerTimeouts& timeouts) {
  if (!client->Connect("127.0.0.1", Port(), version, timeouts)) return false;
  // The result is ignored because the state read below decides; a time-out leaves it at
  // Connecting, which also returns false.
  PumpUntil([&] { return client->GetState() != RoomTransport::State::Connecting; });
  return client->GetState() == RoomTransport::State::ConnectedToMaster;
}

namespace {

// Pumps until the client is in a room or has been told why not.
template <typename Failure>
bool AwaitJoin(RoomTestBed& bed, RoomTestClient& client) {
  // Counts are taken before pumping so that old events do not pass for the answer: a client that
  // joined once before starts at 1 and waits for 2.
  size_t joined = client.Count<ToClient::JoinedRoom>();
  size_t failed = client.Count<Failure>();
  size_t lost = client.Count<Disconnected>();
  bed.PumpUntil([&] {
    return client.Count<ToClient::JoinedRoom>() > joined || client.Count<Failure>() > failed ||
           client.Count<Disconnected>() > lost;
  });
  return client.Count<ToClient::JoinedRoom>() > joined;
}

}  // namespace

bool RoomTestBed::CreateRoom(RoomTestClient& client, const ToServer::CreateRoom& request) {
  // When the request cannot be sent, the short circuit skips a wait that would have to time out.
  return client->CreateRoom(request) && AwaitJoin<ToClient::CreateRoomFailed>(*this, client);
}

bool RoomTestBed::JoinRoom(RoomTestClient& client, const std::string& name) {
  return client->JoinRoom(name) && AwaitJoin<ToClient::JoinRoomFailed>(*this, client);
}

bool RoomTestBed::JoinRandom(RoomTestClient& client, const protocol::Properties& expected) {
  return client->JoinRandomRoom(expected) && AwaitJoin<ToClient::JoinRandomFailed>(*this, client);
}

std::vector<RoomTestClient*> RoomTestBed::MakeRoom(int n, const std::string& name, const std::string& version,
                                                   const PeerTimeouts& timeouts) {
  std::vector<RoomTestClient*> members;
  for (int i = 0; i < n; ++i) {
    RoomTestClient& client = AddClient();
    bool ok = Connect(client, version, timeouts) &&
              (i == 0 ? CreateRoom(client, ToServer::CreateRoom{name, 8, {}, {}}) : JoinRoom(client, name));
    EXPECT_TRUE(ok) << client.Label() << " did not get into " << name;
    members.push_back(&client);
  }
  bool settled = PumpUntil([&] {
    for (size_t i = 0; i < members.size(); ++i) {
      // Members join in order, so each is told only of later arrivals: with three, the first needs
      // 2 events, the second 1 and the last 0.
      if (members[i]->Count<ToClient::PlayerEntered>() < members.size() - 1 - i) return false;
    }
    return true;
  });
  EXPECT_TRUE(settled) << "the members of " << name << " did not all see each other";
  return members;
}

}  // namespace testkit::room
