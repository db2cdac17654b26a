/*
 * Forwards game code's clock reads to the current world, so the values follow whichever world is
 * current. With none, World::Current() aborts; FixedDeltaTime returns a constant and needs no
 * world.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::DeltaTime() {
  return World::Current().GetTime().DeltaTime();
}
float Time::UnscaledDeltaTime() {
  return World::Current().GetTime().UnscaledDeltaTime();
}
float Time::FixedDeltaTime() {
  return FrameTime::kPhysicsStep;
}
float Time::Elapsed() {
  // Narrowed to float, so long runs lose fine resolution.
  return static_cast<float>(World::Current().GetTime().ScaledTime());
}
float Time::UnscaledElapsed() {
  return static_cast<float>(World::Current().GetTime().UnscaledTime());
}
float Time::TimeScale() {
  return World::Current().GetTime().TimeScale();
}
void Time::SetTimeScale(float scale) {
  World::Current().GetTime().SetTimeScale(scale);
}
int64_t Time::FrameCount() {
  return World::Current().GetTime().FrameCount();
}

}  // namespace engine
