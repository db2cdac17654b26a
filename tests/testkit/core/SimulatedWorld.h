#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace testkit {

// A fresh simulated world for one test, stepped frame by frame.
class SimulatedWorld {
 public:
  SimulatedWorld() = default;
  engine::World& World() { return _world; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _world.RunFrame();
  }
  // Steps until at least the scaled seconds have passed.
  void StepSeconds(float seconds);
  // Steps until the condition holds or the frame budget runs out; true when it held.
  template <class Condition>
  bool StepUntil(Condition condition, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      _world.RunFrame();
    }
    return condition();
  }

 private:
  engine::World _world{engine::RunMode::Simulated};
};

// Records callback names in order; components push into it.
struct Trace {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  void Clear() { lines.clear(); }
};

}  // namespace testkit
