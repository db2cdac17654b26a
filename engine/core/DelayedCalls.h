#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Handle.h"

namespace engine {

class Component;

// Methods registered by name on components, run once after a scaled delay.
class DelayedCalls {
 public:
  explicit DelayedCalls(const FrameTime& time) : _time(time) {}

  // `method` is the name in the owner's method table, which lasts as long as the owner.
  void Schedule(Component& owner, const std::string& method, float delaySeconds);
  void Cancel(const Component& owner, std::string_view method);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view method) const;
  bool AnyPending(const Component& owner) const;
  // Runs every call whose time has come, earliest first.
  void RunDue();

 private:
  struct Call {
    Handle<Component> owner;
    const std::string* method;  // read only while the owner lives
    double due;
    uint64_t sequence;
  };
  const FrameTime& _time;
  std::vector<Call> _calls;
  std::vector<Call> _due;  // the calls RunDue runs, kept for its room
  uint64_t _nextSequence = 1;
};

}  // namespace engine
