#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::services {

enum class SignInOutcome { Success, Failure };

// Names for settings and command lines: "success", "failure".
std::optional<SignInOutcome> ParseSignInOutcome(std::string_view name);

// What the headless platform sign-in answers.
struct SignInScript {
  SignInOutcome outcome = SignInOutcome::Success;
  int delayFrames = 10;  // frames from Authenticate to its completion
  std::string userId = "g10000000000000000001";
  std::string userName = "Vorrak Player";
};

}  // namespace platform::services
