#pragma once

#include <functional>
#include <utility>

#include "engine/core/Handle.h"

// An action (no arguments, no result) that runs `function(owner)` while `owner` lives and nothing once
// it is destroyed: screens hand these to requests and dialogs that may outlive them.
template <class Owner, class F>
std::function<void()> BoundAction(Owner* owner, F function) {
  return [owner = engine::Handle<Owner>(owner), function = std::move(function)]() mutable {
    if (owner.IsAlive()) function(*owner.Get());
  };
}
