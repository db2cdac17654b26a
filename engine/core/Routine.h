#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineRun;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Frame, Seconds, PhysicsStep, Until };
  Kind kind = Kind::None;
  double resumeAt = 0;          // scaled seconds (Seconds)
  std::function<bool()> until;  // (Until)
  int64_t issuedFrame = 0;
  int64_t issuedPhysicsStep = 0;
};

// A timed routine: a C++20 coroutine started on a component.
//   Routine Blink() { co_await WaitForSeconds(0.5f); ... co_await NextFrame(); }
// A routine may co_await another Routine; the inner one runs to its end first.
class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() { return std::exchange(_handle, {}); }

  // Awaiting a routine runs it inside the caller's run.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() noexcept {}
    ~Awaiter() {
      if (child) child.destroy();
    }
  };
  Awaiter operator co_await() && { return Awaiter{Release()}; }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

// Identifies a started routine; zero is none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Records the wait on the run being resumed; the scheduler resumes it when due.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled seconds; ends on the first frame at or after the time, never in the frame it started.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resumes in the routine phase of the next frame.
detail::WaitAwaiter NextFrame();
// Resumes right after the next physics step.
detail::WaitAwaiter WaitForPhysicsStep();
// Checked once per frame from the next frame on.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace engine
