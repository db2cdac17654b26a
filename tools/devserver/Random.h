#pragma once

#include <cstdint>
#include <mutex>
#include <random>
#include <vector>

namespace devserver {

// The server's dice (chest contents, battle tags). Seeded once; a fixed seed repeats every roll
// (of requests made one after another). Safe to use from several threads.
class Random {
 public:
  explicit Random(uint64_t seed) : _engine(seed) {}

  // A whole number from min to max, both included; min when max < min.
  int Between(int min, int max);
  // True with the given probability (0 never, 1 always).
  bool Chance(double probability);
  // An index into `weights` drawn in proportion to them; -1 when every weight is 0 or less.
  int Weighted(const std::vector<int>& weights);

 private:
  std::mutex _mutex;
  std::mt19937_64 _engine;
};

}  // namespace devserver
