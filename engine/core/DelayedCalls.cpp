#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void DelayedCalls::Schedule(Component& owner, std::string method, float delaySeconds) {
  _calls.push_back(
      {&owner, std::move(method), _time.ScaledTime() + std::max(0.0f, delaySeconds), _nextSequence++});
}

void DelayedCalls::Cancel(const Component& owner, std::string_view method) {
  std::erase_if(_calls, [&](const Call& c) { return c.owner.Get() == &owner && c.method == method; });
}

void DelayedCalls::CancelAll(const Component& owner) {
  std::erase_if(_calls, [&](const Call& c) { return c.owner.Get() == &owner; });
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view method) const {
  return std::any_of(_calls.begin(), _calls.end(),
                     [&](const Call& c) { return c.owner.Get() == &owner && c.method == method; });
}

bool DelayedCalls::AnyPending(const Component& owner) const {
  return std::any_of(_calls.begin(), _calls.end(), [&](const Call& c) { return c.owner.Get() == &owner; });
}

void DelayedCalls::RunDue() {
  std::erase_if(_calls, [](const Call& c) { return !c.owner; });
  double now = _time.ScaledTime() + 1e-6;
  std::vector<Call> due;
  for (const Call& call : _calls) {
    if (call.due <= now && !call.owner->IsDestroying()) due.push_back(call);
  }
  if (due.empty()) return;
  std::erase_if(_calls, [&](const Call& c) {
    return std::any_of(due.begin(), due.end(), [&](const Call& d) { return d.sequence == c.sequence; });
  });
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (const Call& call : due) {
    Component* owner = call.owner.Get();
    if (owner && !owner->IsDestroying()) owner->CallMethod(call.method);
  }
}

}  // namespace engine
