// Heap allocations of a room client's frame in a match: two client worlds in one room of an
// in-process roomd, each writing 8 networked tanks (a state component and the transform) at 10
// ticks a second and smoothing the other's 8. Reports the allocations per client frame made
// through operator new (ours and the standard library's) and, apart, those ENet makes through
// its malloc hook (packets and their queue entries, which no buffer reuse can avoid). roomd's own
// work between the frames is not counted.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/engine/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/room/client/NetworkBehaviour.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"
#include "tools/roomd/RoomServer.h"

namespace {

using platform::room::NetworkView;
using platform::room::RoomClient;

constexpr const char* kTank = "Prefabs/BenchTank";
constexpr int kTanksPerClient = 8;
constexpr int kMeasuredFrames = 600;  // 10 s of simulated match

std::atomic<uint64_t> g_enetAllocations{0};

void* EnetMalloc(size_t size) {
  g_enetAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}

// What a tank streams besides its transform.
class TankState : public platform::room::NetworkBehaviour {
 public:
  void OnWriteState(platform::room::StateWriter& writer) override {
    ++_health;
    writer.Write(_health);
    writer.Write(_speed);
    writer.Write(_aim);
  }
  void OnReadState(platform::room::StateReader& reader) override {
    reader.Read(_health);
    reader.Read(_speed);
    reader.Read(_aim);
  }

 private:
  int32_t _health = 100;
  float _speed = 3.5f;
  engine::Vector3 _aim{0, 0, 1};
};

struct ClientWorld {
  engine::World world{engine::RunMode::Simulated};
  RoomClient* client = nullptr;

  ClientWorld() {
    engine::World::CurrentScope scope(world);
    client = &world.Service<RoomClient>();
    world.Templates().Register(kTank, [] {
      engine::GameObject* tank = engine::GameObject::Create("Tank");
      auto* view = tank->AddComponent<NetworkView>();
      view->Observe(*tank->AddComponent<TankState>());
      view->ObserveTransform(tank->GetTransform());
      return tank;
    });
  }
};

class Match {
 public:
  Match() : _server(roomd::ServerOptions{}) {}

  bool SetUp() {
    if (!_server.Start()) return false;
    _a = std::make_unique<ClientWorld>();
    _b = std::make_unique<ClientWorld>();
    bool ok = _a->client->Connect("127.0.0.1", _server.Port(), "bench") &&
              _b->client->Connect("127.0.0.1", _server.Port(), "bench") &&
              StepUntil([&] { return _a->client->IsConnected() && _b->client->IsConnected(); });
    ok = ok && _a->client->CreateRoom("bench", platform::room::RoomOptions{}) &&
         StepUntil([&] { return _a->client->InRoom(); });
    ok = ok && _b->client->JoinRandomRoom({}) && StepUntil([&] { return _b->client->InRoom(); });
    if (!ok) return false;
    for (ClientWorld* c : {_a.get(), _b.get()}) {
      engine::World::CurrentScope scope(c->world);
      for (int i = 0; i < kTanksPerClient; ++i) {
        if (c->client->Instantiate(kTank, engine::Vector3{float(i), 0, 0}, engine::Quaternion::Identity()) ==
            nullptr)
          return false;
      }
    }
    // Both see all 16, and the buffers have grown to their steady size.
    Step(300);
    return true;
  }

  // Allocations of the client frames only: roomd runs in this process too.
  struct Counts {
    uint64_t ours = 0;
    uint64_t enet = 0;
  };

  Counts Step(int frames) {
    Counts counts;
    for (int i = 0; i < frames; ++i) {
      _server.Service(0);
      uint64_t oursBefore = AllocationCounter::Count();
      uint64_t enetBefore = g_enetAllocations.load();
      _a->world.RunFrame();
      _b->world.RunFrame();
      counts.ours += AllocationCounter::Count() - oursBefore;
      counts.enet += g_enetAllocations.load() - enetBefore;
    }
    return counts;
  }

  ~Match() {
    _b.reset();
    _a.reset();
    _server.Service(0);
  }

 private:
  template <typename F>
  bool StepUntil(F done) {
    for (int i = 0; i < 3000 && !done(); ++i) Step(1);
    return done();
  }

  roomd::RoomServer _server;
  std::unique_ptr<ClientWorld> _a;
  std::unique_ptr<ClientWorld> _b;
};

void BM_RoomClientFrame(benchmark::State& state) {
  engine::Log::SetMinimumConsoleLevel(engine::LogLevel::Error);
  ENetCallbacks callbacks{EnetMalloc, std::free, nullptr};
  enet_initialize_with_callbacks(ENET_VERSION, &callbacks);
  Match match;
  if (!match.SetUp()) {
    state.SkipWithError("the match did not start");
    return;
  }
  uint64_t ours = 0;
  uint64_t enet = 0;
  uint64_t frames = 0;
  for (auto _ : state) {
    Match::Counts counts = match.Step(kMeasuredFrames);
    ours += counts.ours;
    enet += counts.enet;
    frames += 2 * kMeasuredFrames;  // each step runs a frame of both clients
  }
  state.counters["allocs_per_client_frame"] = static_cast<double>(ours) / static_cast<double>(frames);
  state.counters["enet_allocs_per_client_frame"] = static_cast<double>(enet) / static_cast<double>(frames);
}

BENCHMARK(BM_RoomClientFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
