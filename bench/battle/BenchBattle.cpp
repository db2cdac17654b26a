// One client world with eight networked tanks in a free-for-all arena: its own tank plus seven
// remote copies owned and fed by a second client world, all driving in changing directions and
// holding their fire (hits land, but the bench gives every tank enough hit points to live on).
// Both worlds run against an in-process roomd on loopback, in lock-step simulated frames. Reports the
// measured world's CPU time per frame (median and p99, microseconds) and its heap allocations per
// frame (mean and the most in one frame) over steady frames, after a warm-up. With BENCH_SITES=1 it
// first prints the call stacks that allocate during 60 steady frames, most frequent first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankMotor.h"
#include "game/data/Constants.h"
#include "game/data/GameConfig.h"
#include "platform/room/client/RoomClient.h"
#include "tests/testkit/match/MatchArena.h"
#include "tests/testkit/match/MatchTestBed.h"

#include <execinfo.h>
#include <map>
#include <string>

namespace {

std::atomic<uint64_t> gAllocations{0};
bool gSampling = false;
thread_local bool gInSampler = false;
std::map<std::vector<void*>, int>* gSites = nullptr;

void Sample() {
  if (!gSampling || gInSampler) return;
  gInSampler = true;
  void* frames[20];
  int n = backtrace(frames, 20);
  std::vector<void*> key(frames + 1, frames + n);
  ++(*gSites)[key];
  gInSampler = false;
}

}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  Sample();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using testkit::match::MatchArena;
using testkit::match::MatchClient;
using testkit::match::MatchTestBed;

constexpr int kRemoteTanks = 7;
constexpr int kWarmUpFrames = 300;     // 5 s: spawns, stand-bys and the first streams settle
constexpr int kMeasuredFrames = 1800;  // 30 s of play
constexpr float kBenchHp = 1.0e9f;

void GiveEveryTankLongLife() {
  std::vector<TankStat>& stats = GameConfig::_tankStatList;
  for (TankStat& stat : stats) stat._maxHp = kBenchHp;
}

// Every tank of the owning world: a heading that turns with the frame number, and the fire held.
void DriveOwnTanks(MatchClient& client, const std::vector<engine::Handle<TankController>>& tanks,
                   int64_t frame) {
  client.In([&] {
    for (size_t i = 0; i < tanks.size(); ++i) {
      TankController* tank = tanks[i].Get();
      if (tank == nullptr) continue;
      const float angle = static_cast<float>(frame) * 0.01f + static_cast<float>(i);
      const engine::Vector3 heading(std::cos(angle), 0, std::sin(angle));
      if (TankMotor* motor = tank->GetTankMotor()) motor->SetMoveDirection(heading);
      tank->SetTurretDirection(engine::Vector3(-heading.z, 0, heading.x));
      tank->FirePrimaryWeapon();
    }
  });
}

void BM_BattleFrame(benchmark::State& state) {
  engine::Log::SetMinimumConsoleLevel(engine::LogLevel::Warning);
  MatchTestBed bed;
  MatchClient& measured = bed.AddClient(TankType::Destroyer, "Measured");
  MatchClient& feeder = bed.AddClient(TankType::Gatling, "Feeder");
  measured.In(GiveEveryTankLongLife);
  feeder.In(GiveEveryTankLongLife);
  if (!bed.Join(measured) || !bed.Join(feeder) || !bed.WaitUntilPlaced(measured) ||
      !bed.WaitUntilPlaced(feeder)) {
    state.SkipWithError("the match did not start");
    return;
  }
  std::vector<engine::Handle<TankController>> feederTanks{feeder.MyTank()};
  feeder.In([&] {
    for (int i = 0; i < kRemoteTanks - 1; ++i) {
      const engine::Vector3 at = MatchArena::kStartPoints[(i + 2) % MatchArena::kStartPoints.size()];
      engine::GameObject* tank =
          feeder.Room().Instantiate(Constants::_tankPrefabPath[i % 7], at, engine::Quaternion::Identity());
      if (tank != nullptr) feederTanks.emplace_back(tank->GetComponent<TankController>());
    }
  });
  std::vector<engine::Handle<TankController>> measuredTanks{measured.MyTank()};
  int64_t frame = 0;
  auto stepAll = [&] {
    DriveOwnTanks(measured, measuredTanks, frame);
    DriveOwnTanks(feeder, feederTanks, frame);
    ++frame;
    bed.Server().Service(0);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    stepAll();
    measured.Frame();
    feeder.Frame();
  }
  const size_t seen =
      measured.In([&] { return measured.World().FindObjectsOfType<TankController>().size(); });
  if (seen != 1 + kRemoteTanks) {
    state.SkipWithError("the measured world does not hold eight tanks");
    return;
  }

  std::vector<double> micros;
  std::vector<uint64_t> allocations;
  for (auto _ : state) {
    micros.clear();
    allocations.clear();
    for (int i = 0; i < kMeasuredFrames; ++i) {
      stepAll();
      const uint64_t before = gAllocations.load(std::memory_order_relaxed);
      const auto start = std::chrono::steady_clock::now();
      measured.Frame();
      const auto end = std::chrono::steady_clock::now();
      allocations.push_back(gAllocations.load(std::memory_order_relaxed) - before);
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      feeder.Frame();
    }
  }
  if (std::getenv("BENCH_SITES") != nullptr) {
    gSites = new std::map<std::vector<void*>, int>();
    for (int i = 0; i < 60; ++i) {
      stepAll();
      gSampling = true;
      measured.Frame();
      gSampling = false;
      feeder.Frame();
    }
    std::vector<std::pair<int, std::vector<void*>>> top;
    for (auto& [key, count] : *gSites) top.emplace_back(count, key);
    std::sort(top.rbegin(), top.rend());
    for (size_t i = 0; i < std::min<size_t>(top.size(), 400); ++i) {
      fprintf(stderr, "=== %d\n", top[i].first);
      char** names = backtrace_symbols(top[i].second.data(), static_cast<int>(top[i].second.size()));
      for (size_t j = 0; j < top[i].second.size(); ++j) fprintf(stderr, "  %s\n", names[j]);
    }
  }
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  uint64_t total = 0;
  uint64_t most = 0;
  size_t framesWithout = 0;
  for (uint64_t count : allocations) {
    total += count;
    most = std::max(most, count);
    if (count == 0) ++framesWithout;
  }
  int damaged = 0;
  measured.In([&] {
    for (TankController* tank : measured.World().FindObjectsOfType<TankController>()) {
      if (tank->GetHp() < tank->GetMaxHp()) ++damaged;
    }
  });
  state.counters["tanks_hit"] = damaged;
  state.counters["frame_median_us"] = sorted[sorted.size() / 2];
  state.counters["frame_p99_us"] = sorted[sorted.size() * 99 / 100];
  state.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(allocations.size());
  state.counters["allocs_max_frame"] = static_cast<double>(most);
  state.counters["frames_without_alloc"] =
      static_cast<double>(framesWithout) / static_cast<double>(allocations.size());
}

BENCHMARK(BM_BattleFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
