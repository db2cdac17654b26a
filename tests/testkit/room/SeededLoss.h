#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>

#include "platform/room/transport/DatagramFilter.h"

namespace testkit::room {

// Drops each incoming datagram with a fixed probability, drawn from a generator with a fixed
// seed, and counts what it dropped. Filters made by Filter() share the generator and the count.
class SeededLoss {
 public:
  SeededLoss(uint32_t seed, double dropRate);

  platform::room::DatagramFilter Filter() const;
  size_t Dropped() const { return _state->dropped; }
  size_t Seen() const { return _state->seen; }

 private:
  struct State {
    std::mt19937 generator;
    double dropRate;
    size_t seen = 0;
    size_t dropped = 0;
  };
  std::shared_ptr<State> _state;
};

}  // namespace testkit::room
