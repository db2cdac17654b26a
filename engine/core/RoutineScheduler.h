#pragma once

#include <coroutine>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

struct RoutineRun {
  uint64_t id = 0;
  Handle<Component> owner;
  std::string name;
  Routine::Handle root;
  std::coroutine_handle<> resumePoint;  // the innermost suspended frame
  RoutineWait wait;
  bool running = false;
  bool stopRequested = false;
};

// Keeps every started routine and resumes each when its wait is over.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : _time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(Component& owner, Routine routine, std::string name);
  void Stop(RoutineHandle handle);
  void StopNamed(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const { return _runs.size(); }

  // Frame phases.
  void ResumeAfterPhysicsStep();
  void ResumeDue();

  // Called by the wait awaiters while a run is being resumed.
  static void Suspend(std::coroutine_handle<> at, RoutineWait wait);

 private:
  bool IsDue(const RoutineWait& wait) const;
  void Resume(RoutineRun& run);
  void Remove(uint64_t id);
  void RequestStop(RoutineRun& run);

  std::map<uint64_t, std::unique_ptr<RoutineRun>> _runs;
  std::vector<uint64_t> _resuming;  // ids of the runs a phase resumes, kept for its room
  const FrameTime& _time;
  uint64_t _nextId = 1;
};

}  // namespace engine
