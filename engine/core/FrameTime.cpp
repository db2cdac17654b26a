#include "engine/core/FrameTime.h"

#include <algorithm>

namespace engine {

void FrameTime::BeginFrame(float unscaledDelta) {
  ++_frameCount;
  _unscaledDeltaTime = unscaledDelta;
  _unscaledTime += unscaledDelta;
  _deltaTime = std::min(unscaledDelta * _timeScale, kMaximumDeltaTime);
  _scaledTime += _deltaTime;
  _physicsAccumulator += _deltaTime;
}

bool FrameTime::TakePhysicsStep() {
  // The small slack keeps float sums of 1/60 from skipping a step.
  if (_physicsAccumulator + 1e-7 < kPhysicsStep) return false;
  _physicsAccumulator -= kPhysicsStep;
  _physicsTime += kPhysicsStep;
  return true;
}

}  // namespace engine
