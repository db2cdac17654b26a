/*
 * Manages the coroutine frame behind a routine and builds the waits it can suspend on. Each wait
 * function fills a RoutineWait whose kind decides which test ends it. Awaiting the result passes
 * the coroutine handle and the wait to the scheduler, which stores both on the run being resumed.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Exceptions never cross a frame: the routine just ends.
  Log::Error("core", "a routine threw an exception and was stopped");
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // Overwriting the handle without this would leak the frame it refers to.
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

namespace detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
  RoutineScheduler::Suspend(h, std::move(wait));
}
}  // namespace detail

detail::WaitAwaiter WaitForSeconds(float seconds) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Seconds;
  // The deadline is fixed by this call: at scaled time 10, a wait of 0.5 is due at 10.5.
  wait.resumeAt = World::Current().GetTime().ScaledTime() + seconds;
  return {std::move(wait)};
}

detail::WaitAwaiter NextFrame() {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Frame;
  return {std::move(wait)};
}

detail::WaitAwaiter WaitForPhysicsStep() {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::PhysicsStep;
  return {std::move(wait)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Until;
  wait.until = std::move(condition);
  return {std::move(wait)};
}

}  // namespace engine
