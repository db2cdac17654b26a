/*
 * Draws numbers, yes-or-no outcomes and weighted indexes from one shared engine. Every draw
 * changes the engine's state, hence the lock around it; cases with a settled answer return earlier
 * and use up no draw.
 */
#include "tools/devserver/Random.h"

namespace devserver {

int Random::Between(int min, int max) {
  if (max <= min) return min;
  std::lock_guard lock(_mutex);
  return std::uniform_int_distribution<int>(min, max)(_engine);
}

bool Random::Chance(double probability) {
  if (probability <= 0.0) return false;
  if (probability >= 1.0) return true;
  std::lock_guard lock(_mutex);
  return std::uniform_real_distribution<double>(0.0, 1.0)(_engine) < probability;
}

int Random::Weighted(const std::vector<int>& weights) {
  int64_t total = 0;
  for (int weight : weights) total += weight > 0 ? weight : 0;
  if (total <= 0) return -1;
  int64_t roll = 0;
  {
    std::lock_guard lock(_mutex);
    roll = std::uniform_int_distribution<int64_t>(0, total - 1)(_engine);
  }
  // Weights {3, 0, 1} give rolls 0 to 3: roll 3 is not below 3, becomes 0, skips the zero weight
  // and picks index 2.
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    if (roll < weights[i]) return static_cast<int>(i);
    roll -= weights[i];
  }
  return -1;
}

}  // namespace devserver
