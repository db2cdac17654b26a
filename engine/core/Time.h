#pragma once

#include <cstdint>

namespace engine {

// The current world's clock, as game code reads it.
class Time {
 public:
  // Scaled seconds of this frame (the physics step inside a physics step).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  // Scaled seconds since the world started (the physics clock inside a physics step).
  static float Elapsed();
  static float UnscaledElapsed();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int64_t FrameCount();
};

}  // namespace engine
