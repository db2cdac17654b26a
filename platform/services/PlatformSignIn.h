#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace platform::services {

// The phone platform's game-account sign-in (the Android game service or the iOS game centre, as
// the engine's social interface offers them). Which id kind the game sends is the caller's
// decision, by the platform code of engine::Application.
class PlatformSignIn {
 public:
  using Completion = std::function<void(bool success)>;

  virtual ~PlatformSignIn() = default;

  // Makes this the active provider of platform sign-in.
  virtual void Activate() = 0;
  // Chatty lines about each step; development builds only.
  virtual void SetDebugLogging(bool enabled) = 0;
  // Signs the local user in; `onComplete` runs once, on the main thread in a later frame. With an
  // owner it is dropped, not run, when the owner is destroyed first.
  virtual void Authenticate(engine::Object* owner, Completion onComplete) = 0;
  virtual bool IsAuthenticated() const = 0;
  // The signed-in account's id and name; empty while nobody is signed in. The id is a credential:
  // never log it.
  virtual std::string LocalUserId() const = 0;
  virtual std::string UserName() const = 0;
};

}  // namespace platform::services
