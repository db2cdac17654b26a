/*
 * Runs whole frames until the world's scaled clock has moved on far enough.
 */
#include "tests/testkit/core/SimulatedWorld.h"

namespace testkit {

void SimulatedWorld::StepSeconds(float seconds) {
  // The small allowance keeps rounding in the summed frame times from costing an extra frame.
  double end = _world.GetTime().ScaledTime() + seconds - 1e-6;
  while (_world.GetTime().ScaledTime() < end) _world.RunFrame();
}

}  // namespace testkit
