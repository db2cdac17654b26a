/*
 * Runs coroutines in slices and keeps one entry in _runs for each that is still waiting. Start
 * takes over the frame and resumes it at once; inside that resume a wait calls Suspend, which
 * finds its run through g_resuming and records where and why it stopped. The two phase methods
 * later pick the runs whose wait is over and resume them again. A run leaves the map when its root
 * finishes or it is stopped, and its frame is destroyed then.
 */
#include "engine/core/RoutineScheduler.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
RoutineRun* g_resuming = nullptr;  // the run whose frames are executing now
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& [id, run] : _runs) run->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
  auto run = std::make_unique<RoutineRun>();
  run->id = _nextId++;
  run->owner = &owner;
  run->name = std::move(name);
  run->root = routine.Release();
  if (!run->root) return {};
  run->resumePoint = run->root;
  uint64_t id = run->id;
  RoutineRun& ref = *run;
  _runs.emplace(id, std::move(run));
  // The routine may end before its first wait, which frees the run, so the id was copied
  // beforehand and ref is not used after this call.
  Resume(ref);
  return {id};
}

void RoutineScheduler::Suspend(std::coroutine_handle<> at, RoutineWait wait) {
  if (!g_resuming) {
    Log::Error("core", "a routine waited outside the scheduler");
    return;
  }
  g_resuming->resumePoint = at;
  g_resuming->wait = std::move(wait);
}

void RoutineScheduler::Resume(RoutineRun& run) {
  // A routine can start another while it runs. Restoring the outer run afterwards lets the outer
  // routine's next wait land on its own entry.
  RoutineRun* outer = g_resuming;
  g_resuming = &run;
  run.running = true;
  run.wait.kind = RoutineWait::Kind::None;
  run.resumePoint.resume();
  run.running = false;
  g_resuming = outer;
  // Stamped after the resume because Suspend replaces the whole wait.
  run.wait.issuedFrame = _time.FrameCount();
  run.wait.issuedPhysicsStep = _time.CompletedPhysicsSteps();
  if (run.root.done() || run.stopRequested || run.wait.kind == RoutineWait::Kind::None) Remove(run.id);
}

bool RoutineScheduler::IsDue(const RoutineWait& wait) const {
  // A wait issued in frame 10 is not due before frame 11, even for zero seconds.
  if (wait.issuedFrame >= _time.FrameCount()) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::Seconds:
      return _time.ScaledTime() + 1e-6 >= wait.resumeAt;
    case RoutineWait::Kind::Until:
      return wait.until && wait.until();
    default:
      return false;
  }
}

void RoutineScheduler::ResumeDue() {
  // Ids are copied because a resumed routine may start or stop others, changing the map; each is
  // looked up again before use.
  _resuming.clear();
  for (auto& [id, run] : _runs) _resuming.push_back(id);
  for (uint64_t id : _resuming) {
    auto it = _runs.find(id);
    if (it == _runs.end()) continue;
    RoutineRun& run = *it->second;
    Component* owner = run.owner.Get();
    if (!owner || owner->IsDestroying()) continue;
    if (IsDue(run.wait)) Resume(run);
  }
}

void RoutineScheduler::ResumeAfterPhysicsStep() {
  int64_t physicsStep = _time.CompletedPhysicsSteps();
  _resuming.clear();
  for (auto& [id, run] : _runs) {
    if (run->wait.kind == RoutineWait::Kind::PhysicsStep && run->wait.issuedPhysicsStep < physicsStep) {
      _resuming.push_back(id);
    }
  }
  for (uint64_t id : _resuming) {
    auto it = _runs.find(id);
    if (it == _runs.end()) continue;
    Component* owner = it->second->owner.Get();
    if (owner && !owner->IsDestroying()) Resume(*it->second);
  }
}

void RoutineScheduler::RequestStop(RoutineRun& run) {
  if (run.running) {
    run.stopRequested = true;  // its frame is on the stack; it goes when it suspends
  } else {
    Remove(run.id);
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = _runs.find(handle.id);
  if (it != _runs.end()) RequestStop(*it->second);
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name) {
  // Matches are gathered first, since RequestStop can erase from the map being walked.
  std::vector<RoutineRun*> matches;
  for (auto& [id, run] : _runs) {
    if (run->owner.Get() == &owner && run->name == name) matches.push_back(run.get());
  }
  for (RoutineRun* run : matches) RequestStop(*run);
}

void RoutineScheduler::StopAll(const Component& owner) {
  std::vector<RoutineRun*> matches;
  for (auto& [id, run] : _runs) {
    if (run->owner.Get() == &owner) matches.push_back(run.get());
  }
  for (RoutineRun* run : matches) RequestStop(*run);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = _runs.find(handle.id);
  return it != _runs.end() && !it->second->stopRequested;
}

void RoutineScheduler::Remove(uint64_t id) {
  auto it = _runs.find(id);
  if (it == _runs.end()) return;
  auto run = std::move(it->second);
  // The entry goes before the frame is destroyed, so destructors of the frame's locals no longer
  // find this run.
  _runs.erase(it);
  run->root.destroy();
}

}  // namespace engine
