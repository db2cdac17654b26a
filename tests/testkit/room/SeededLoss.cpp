/*
 * Builds filters whose drop decisions and counts live in one shared state.
 */
#include "tests/testkit/room/SeededLoss.h"

namespace testkit::room {

SeededLoss::SeededLoss(uint32_t seed, double dropRate)
    : _state(std::make_shared<State>(State{std::mt19937(seed), dropRate})) {}

platform::room::DatagramFilter SeededLoss::Filter() const {
  // The filter holds a share of the state, so it may outlive this object.
  return [state = _state](std::span<const uint8_t>) {
    ++state->seen;
    // Draws lie in [0, 1), so rate 0 drops nothing.
    bool drop = std::uniform_real_distribution<double>(0.0, 1.0)(state->generator) < state->dropRate;
    if (drop) ++state->dropped;
    return drop;
  };
}

}  // namespace testkit::room
