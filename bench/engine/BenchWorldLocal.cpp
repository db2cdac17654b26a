// Reading and writing world-local statics, as game code does on every frame (a flag, a counter, a
// singleton's pointer), against plain statics; with one world and with eight worlds alive.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

namespace {

struct Plain {
  static inline bool _flag = false;
  static inline int _count = 0;
  static inline int* _instance = nullptr;
};

struct Local {
  static inline engine::WorldLocal<bool> _flag = false;
  static inline engine::WorldLocal<int> _count = 0;
  static inline engine::WorldLocal<int*> _instance = nullptr;
};

template <class Statics>
void ReadAndWrite(benchmark::State& state) {
  std::vector<std::unique_ptr<engine::World>> worlds;
  for (int i = 0; i < state.range(0); ++i) worlds.push_back(std::make_unique<engine::World>());
  int target = 0;
  Statics::_instance = &target;
  for (auto _ : state) {
    if (!Statics::_flag) Statics::_count += 1;
    benchmark::DoNotOptimize(*Statics::_instance);
  }
  benchmark::DoNotOptimize(static_cast<int>(Statics::_count));
}

BENCHMARK_TEMPLATE(ReadAndWrite, Plain)->Arg(1);
BENCHMARK_TEMPLATE(ReadAndWrite, Local)->Arg(1)->Arg(8);

}  // namespace
