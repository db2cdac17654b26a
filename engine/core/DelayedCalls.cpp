/*
 * Keeps pending calls in one list, in the order they were scheduled, and filters it by owner and
 * name. RunDue first moves the due calls out and only then runs them, so a method may schedule or
 * cancel freely; what it schedules waits for the next RunDue, even with no delay.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void DelayedCalls::Schedule(Component& owner, const std::string& method, float delaySeconds) {
  _calls.push_back({&owner, &method, _time.ScaledTime() + std::max(0.0f, delaySeconds), _nextSequence++});
}

void DelayedCalls::Cancel(const Component& owner, std::string_view method) {
  // The owner is compared first, since the name pointer is valid only while the owner lives.
  std::erase_if(_calls, [&](const Call& c) { return c.owner.Get() == &owner && *c.method == method; });
}

void DelayedCalls::CancelAll(const Component& owner) {
  std::erase_if(_calls, [&](const Call& c) { return c.owner.Get() == &owner; });
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view method) const {
  return std::any_of(_calls.begin(), _calls.end(),
                     [&](const Call& c) { return c.owner.Get() == &owner && *c.method == method; });
}

bool DelayedCalls::AnyPending(const Component& owner) const {
  return std::any_of(_calls.begin(), _calls.end(), [&](const Call& c) { return c.owner.Get() == &owner; });
}

void DelayedCalls::RunDue() {
  double now = _time.ScaledTime() + 1e-6;
  // Calls of destroyed owners go; due ones move to _due, the rest keep their order.
  _due.clear();
  // Compacts in place: kept never passes the read position, so no unread call is overwritten.
  size_t kept = 0;
  for (const Call& call : _calls) {
    Component* owner = call.owner.Get();
    if (!owner) continue;
    if (call.due <= now && !owner->IsDestroying()) {
      _due.push_back(call);
    } else {
      _calls[kept++] = call;
    }
  }
  _calls.resize(kept);
  // Equal due times fall back to scheduling order.
  std::sort(_due.begin(), _due.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  // A call cancelled by an earlier one of this batch still runs: it was due.
  for (const Call& call : _due) {
    // Looked up again because an earlier call of the batch may have destroyed this owner.
    Component* owner = call.owner.Get();
    if (owner && !owner->IsDestroying()) owner->CallMethod(*call.method);
  }
}

}  // namespace engine
