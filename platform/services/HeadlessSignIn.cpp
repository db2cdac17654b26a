/*
 * Answers sign-in requests from a script through the frame queue. Authenticate fixes the result
 * when called; the queued call first lets Complete update the account, then tells the caller, who
 * thus sees the new state.
 */
#include "platform/services/HeadlessSignIn.h"

#include <optional>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace platform::services {

HeadlessSignIn::HeadlessSignIn(engine::World& world, SignInScript script)
    : _queue(world), _script(std::move(script)) {}

void HeadlessSignIn::Activate() {
  _activated = true;
  DebugLine("activated");
}

void HeadlessSignIn::Authenticate(engine::Object* owner, Completion onComplete) {
  ++_authenticateCount;
  DebugLine("authenticating");
  // An earlier sign-in wins over a script that says to fail.
  const bool success = _authenticated || _script.outcome == SignInOutcome::Success;
  // Stays empty without an owner, so the queued call can tell "no owner" from "owner destroyed".
  std::optional<engine::Handle<engine::Object>> bound;
  if (owner) bound = engine::Handle<engine::Object>(owner);
  _queue.Post(_script.delayFrames,
              [this, success, bound, script = _script, onComplete = std::move(onComplete)] {
                Complete(success, script);
                // Only the callback is dropped; Complete has already recorded the result.
                if (bound && !bound->IsAlive()) return;
                if (onComplete) onComplete(success);
              });
}

void HeadlessSignIn::Complete(bool success, const SignInScript& script) {
  // With two sign-ins pending, the first to succeed sets the account and the second leaves it
  // alone.
  if (success && !_authenticated) {
    _authenticated = true;
    _userId = script.userId;
    _userName = script.userName;
  }
  DebugLine(success ? "authentication succeeded" : "authentication failed");
}

void HeadlessSignIn::DebugLine(const std::string& line) const {
  if (_debugLogging) engine::Log::Info("services", "platform sign-in: " + line);
}

}  // namespace platform::services
