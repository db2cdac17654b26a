/*
 * Runs a room server, a small HTTP server and a set of client worlds on one thread of control, a
 * frame at a time. Adding a client builds its world and points its settings at the two local
 * servers; joining and placing it are then waits built on StepUntil. Every wait comes down to
 * Step, which services the server, runs each world once and lets the network fall quiet before the
 * next frame. Tests therefore measure time in frames, and the wall clock only serves to cut short
 * a network that will not settle.
 */
#include "tests/testkit/match/MatchTestBed.h"

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/battle/tank/TankController.h"
#include "game/data/GameData.h"
#include "game/match/PhotonMatchingManager.h"
#include "game/net/NetSettings.h"
#include "game/net/OAnalytics.h"
#include "platform/room/client/RoomClient.h"
#include "platform/settings/DeploymentSettings.h"
#include "tests/testkit/match/MatchConfig.h"
#include "tests/testkit/room/RoomTestBed.h"

namespace testkit::match {

namespace {

constexpr float kParkedBelow = -5.0f;  // a tank lower than this still waits at the parking place
// Only a lost peer keeps the network busy this long; the step then goes on as it is.
constexpr auto kSettleLimit = std::chrono::seconds(2);
// Quiet looks in a row before the network counts as settled: the second catches a datagram the
// kernel had not yet handed to the socket at the first.
constexpr int kQuietLooks = 2;

// Same flag as in MatchClient's constructor, so server and clients agree.
roomd::ServerOptions BedServer() {
  roomd::ServerOptions options = testkit::room::RoomTestBed::FastServer();
  options.timeouts.steadyThrottle = true;
  return options;
}

}  // namespace

// Both servers are up before any client exists, because SetUpClientWorld reads their port and
// address. The catch-all handlers answer every POST with an empty JSON object and every GET with
// "ok".
MatchTestBed::MatchTestBed() : _server(BedServer()) {
  _http.Post(".*", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("{}", "application/json");
  });
  _http.Get(".*", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("ok", "text/plain");
  });
  _http.Start();
  _server.Start();
}

MatchTestBed::~MatchTestBed() {
  // Worlds remember which one was current before them, so they go newest first.
  while (!_clients.empty()) _clients.pop_back();
  // One last pass with all clients gone, so the server can take in their departure.
  _server.Service(0);
}

// The returned reference stays good while more clients are added, since the list holds pointers
// and not the clients themselves.
MatchClient& MatchTestBed::AddClient(TankType tankType, std::string nickname) {
  if (nickname.empty()) nickname = "Player" + std::to_string(_clients.size() + 1);
  _clients.push_back(std::make_unique<MatchClient>(std::move(nickname), tankType));
  SetUpClientWorld(*_clients.back());
  return *_clients.back();
}

void MatchTestBed::SetUpClientWorld(MatchClient& client) {
  // The new client is already in the list, so the first one gets kSeed + 1 and the second kSeed +
  // 2.
  const uint32_t seed = kSeed + static_cast<uint32_t>(_clients.size());
  client.In([&] {
    engine::Random::InitState(seed);  // each world draws its own sequence
    MatchConfig::FillConfiguration();
    GameData::_nickName = client.NickName();
    GameData::_tutorialStep = 1;
    GameData::SetSelectedTankType(client.GetChosenTankType());
    GameData::SetSelectedPublicSkill(PublicSkillType::None);
    auto settings =
        platform::settings::DeploymentSettings::Load(platform::settings::DeploymentSettings::DefaultPath());
    // Without a settings file the client keeps the game data set above but gets none of the local
    // addresses below.
    if (!settings) return;
    settings->Override("room_service.host", "127.0.0.1");
    settings->Override("room_service.port", std::to_string(_server.Port()));
    settings->Override("analytics.url", _http.BaseUrl() + "/");
    settings->Override("connectivity.probe_url", _http.BaseUrl() + "/probe");
    // The overrides have to be in place before the settings are handed over.
    NetSettings::Use(*settings);
    OAnalytics::GetSharedInstance()->SetAppKey(settings->AnalyticsAppKey());
  });
}

// False when the client has no tank in a room within StepUntil's default 1200 frames, which is 20
// simulated seconds.
bool MatchTestBed::Join(MatchClient& client) {
  client.In([&] {
    // The client's own choice, read again by its character when the stage loads.
    GameData::SetSelectedTankType(client.GetChosenTankType());
    GameData::_nickName = client.NickName();
    if (PhotonMatchingManager* matching = client.Matching())
      matching->Connect(StageController::GameMode::FreeForAll);
  });
  return StepUntil([&] { return client.InMatch(); });
}

bool MatchTestBed::WaitUntilPlaced(MatchClient& client) {
  return StepUntil([&] {
    TankController* tank = client.MyTank();
    return tank != nullptr && tank->GetTransform().Position().y > kParkedBelow;
  });
}

// Each client is joined and placed before the next is added, so the first type in the list is the
// one that creates the room. On failure the result is empty, but the clients added so far remain
// in the bed.
std::vector<MatchClient*> MatchTestBed::StartMatch(const std::vector<TankType>& tankTypes) {
  std::vector<MatchClient*> clients;
  for (TankType type : tankTypes) {
    MatchClient& client = AddClient(type);
    if (!Join(client) || !WaitUntilPlaced(client)) return {};
    clients.push_back(&client);
  }
  if (!WaitUntilAllSeeAll()) return {};
  return clients;
}

// Checks every pair, a client with itself included: two clients make four lookups. Clients outside
// a room are skipped on both sides.
bool MatchTestBed::WaitUntilAllSeeAll() {
  return StepUntil([&] {
    for (auto& viewer : _clients) {
      if (!viewer->Room().InRoom()) continue;
      for (auto& owner : _clients) {
        if (!owner->Room().InRoom()) continue;
        TankController* tank = owner->MyTank();
        if (tank == nullptr || viewer->CopyOf(tank) == nullptr) return false;
      }
    }
    return true;
  });
}

// Destroys the client, so references and pointers to it or its objects end here. A client not in
// the list is ignored.
void MatchTestBed::RemoveClient(MatchClient& client) {
  for (auto it = _clients.begin(); it != _clients.end(); ++it) {
    if (it->get() == &client) {
      _clients.erase(it);
      return;
    }
  }
}

void MatchTestBed::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    _server.Service(0);
    for (auto& client : _clients) client->Frame();
    SettleNetwork();
  }
}

// Counts consecutive idle passes and starts again from 0 on any traffic, since handling one
// message may send another.
void MatchTestBed::SettleNetwork() {
  const auto limit = std::chrono::steady_clock::now() + kSettleLimit;
  for (int quiet = 0; quiet < kQuietLooks;) {
    _server.Service(0);
    bool idle = true;
    // The service call stands left of && so that every client is serviced, even after an earlier
    // one was found busy.
    for (auto& client : _clients) idle = client->Room().ServiceBetweenFrames() && idle;
    quiet = idle && _server.Idle() ? quiet + 1 : 0;
    if (std::chrono::steady_clock::now() > limit) {
      engine::Log::Warning("match-bed", "the network did not settle within 2 s; stepping on");
      return;
    }
    std::this_thread::yield();
  }
}

// Rounds to the nearest frame at 60 per second: 1.5 gives 90, and 0.01 gives 1.
void MatchTestBed::StepSeconds(float seconds) {
  Step(static_cast<int>(seconds * 60.0f + 0.5f));
}

// The condition is tested before each step and once more after the last, so one that already holds
// costs no frames.
bool MatchTestBed::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    Step();
  }
  return done();
}

std::vector<RecordedRequest> MatchTestBed::AnalyticsDocuments() const {
  std::vector<RecordedRequest> documents;
  for (RecordedRequest& request : _http.Requests()) {
    // Connectivity probes arrive as GET and are left out.
    if (request.method == "POST") documents.push_back(std::move(request));
  }
  return documents;
}

}  // namespace testkit::match
