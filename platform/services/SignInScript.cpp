/*
 * Turns the exact lower-case words "success" and "failure" into a sign-in outcome; other text
 * gives nullopt.
 */
#include "platform/services/SignInScript.h"

namespace platform::services {

std::optional<SignInOutcome> ParseSignInOutcome(std::string_view name) {
  if (name == "success") return SignInOutcome::Success;
  if (name == "failure") return SignInOutcome::Failure;
  return std::nullopt;
}

}  // namespace platform::services
