#pragma once

#include <string>
#include <utility>

#include "engine/core/World.h"
#include "platform/services/FrameQueue.h"
#include "platform/services/PlatformSignIn.h"
#include "platform/services/SignInScript.h"

namespace platform::services {

// Platform sign-in of headless runs, the same for both platforms: each Authenticate succeeds or
// fails as the script said when it was called. Once signed in, the account of that sign-in stays
// signed in for the run. Must not outlive the world.
class HeadlessSignIn : public PlatformSignIn {
 public:
  explicit HeadlessSignIn(engine::World& world, SignInScript script = {});

  void Activate() override;
  void SetDebugLogging(bool enabled) override { _debugLogging = enabled; }
  void Authenticate(engine::Object* owner, Completion onComplete) override;
  bool IsAuthenticated() const override { return _authenticated; }
  std::string LocalUserId() const override { return _userId; }
  std::string UserName() const override { return _userName; }

  // Scripting and inspection.
  void SetScript(SignInScript script) { _script = std::move(script); }
  bool IsActivated() const { return _activated; }
  bool IsDebugLogging() const { return _debugLogging; }
  int AuthenticateCount() const { return _authenticateCount; }

 private:
  void Complete(bool success, const SignInScript& script);
  void DebugLine(const std::string& line) const;

  FrameQueue _queue;
  SignInScript _script;
  bool _activated = false;
  bool _debugLogging = false;
  bool _authenticated = false;
  std::string _userId;  // of the signed-in account
  std::string _userName;
  int _authenticateCount = 0;
};

}  // namespace platform::services
