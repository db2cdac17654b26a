// The bots' grid search three ways on the same arena and queries: the plain reference search, the
// shipped PathFindingController and Boost Graph's astar_search with the same costs and heuristic.
// Figures per query; allocs_per_query counts operator new calls inside the timed loop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "bench/engine/AllocationCounter.h"
#include "bench/pathfinding/BoostGridAstar.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/match/PathFindingController.h"
#include "tests/testkit/path/ReferencePathFinder.h"
#include "tests/testkit/path/SyntheticArena.h"

namespace {

struct Query {
  int sx, sy, ex, ey;
};
// The values double as indexes into Bed::queries and as the benchmark argument, so their order
// must match Kinds.
enum class Kind { Long, Short, Unreachable };

// The order of the members matters, since they are initialised from top to bottom: the two
// comparison searches are built from walkable, and finder is created inside world.
struct Bed {
  PathGridText::Walkable walkable = testkit::SyntheticArena::Make(1);
  engine::World world{engine::RunMode::Simulated};
  PathFindingController* finder = world.CreateGameObject("Tank")->AddComponent<PathFindingController>();
  testkit::ReferencePathFinder reference{walkable};
  BoostGridAstar boost{walkable};
  std::vector<Query> queries[3];

  Bed() {
    engine::Log::SetConsoleEnabled(false);
    finder->LoadGrid(testkit::SyntheticArena::ToText(walkable));
    // A fixed seed gives the same draws on every run, so the queries and the timings can be
    // compared between runs.
    std::mt19937 draws(99);
    auto clear = [&](int x, int y) { return walkable[PathGridGeometry::Index(x, y)]; };
    // Draws until each kind has eight queries, so the arena has to offer all three, or this loop
    // would not end.
    while (queries[0].size() < 8 || queries[1].size() < 8 || queries[2].size() < 8) {
      const Query q{int(draws() % 58), int(draws() % 58), int(draws() % 58), int(draws() % 58)};
      if (!clear(q.sx, q.sy) || !clear(q.ex, q.ey)) continue;
      // The larger of the two axis distances: from (5, 10) to (50, 12) it is 45, which makes a
      // reachable query long.
      const int distance = std::max(std::abs(q.sx - q.ex), std::abs(q.sy - q.ey));
      // The shipped search decides what counts as reachable, so the grid has to be loaded before
      // this point.
      const bool found = finder->PathFind(q.sx, q.sy, q.ex, q.ey);
      Kind kind;
      if (!found && distance > 0) {
        kind = Kind::Unreachable;
      } else if (found && distance >= 40) {
        kind = Kind::Long;
      } else if (found && distance >= 3 && distance <= 6) {
        kind = Kind::Short;
      } else {
        // Found paths with a distance of 0 to 2 or 7 to 39 fit no kind and are dropped, which
        // keeps short and long clearly apart.
        continue;
      }
      auto& list = queries[static_cast<int>(kind)];
      if (list.size() < 8) list.push_back(q);
    }
  }
};

Bed& TheBed() {
  // Built on the first call and then shared, so all three searches answer the same queries on the
  // same arena. Run makes that call before its timed loop.
  static Bed bed;
  return bed;
}

template <class Search>
void Run(benchmark::State& state, Search search) {
  const auto& queries = TheBed().queries[state.range(0)];
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = AllocationCounter::Count();
    for (const Query& q : queries) benchmark::DoNotOptimize(search(q));
    // Adds only the difference around the queries, so whatever the benchmark library allocates
    // between iterations stays out.
    allocations += AllocationCounter::Count() - before;
  }
  const double queryCount = static_cast<double>(state.iterations() * queries.size());
  // The library multiplies this value by the iterations, divides by the elapsed time and inverts
  // the result, which leaves microseconds per query. With 8 queries, 1000 iterations in 0.04 s
  // give 8e-6 * 1000 / 0.04 = 0.2, inverted 5.
  state.counters["us_per_query"] =
      benchmark::Counter(static_cast<double>(queries.size()) / 1e6,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_query"] = static_cast<double>(allocations) / queryCount;
}

void BM_Reference(benchmark::State& state) {
  Run(state, [](const Query& q) { return TheBed().reference.PathFind(q.sx, q.sy, q.ex, q.ey); });
}
void BM_Shipped(benchmark::State& state) {
  Run(state, [](const Query& q) { return TheBed().finder->PathFind(q.sx, q.sy, q.ex, q.ey); });
}
void BM_BoostAstar(benchmark::State& state) {
  Run(state, [](const Query& q) { return TheBed().boost.Find(q.sx, q.sy, q.ex, q.ey); });
}

// Applied to all three benchmarks, so each search runs once for every kind of query.
void Kinds(benchmark::internal::Benchmark* bench) {
  bench->ArgName("kind")->Arg(0)->Arg(1)->Arg(2);  // 0 long, 1 short, 2 unreachable
}

}  // namespace

BENCHMARK(BM_Reference)->Apply(Kinds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shipped)->Apply(Kinds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoostAstar)->Apply(Kinds)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
