/*
 * Drives the scripted sign-in through a simulated world, where the answer arrives after a set
 * number of frames and never inside the call. The script decides the outcome, delay and account,
 * but it no longer matters once a user is signed in. The signed-in state and the completion
 * callback are separate: a destroyed owner loses the callback while the sign-in still takes
 * effect.
 */
#include "platform/services/HeadlessSignIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace platform::services {
namespace {

class HeadlessSignInTest : public testing::Test {
 protected:
  // Starts a sign-in; the result lands in `result` with the frame it arrived in.
  void Authenticate(engine::Object* owner = nullptr) {
    signIn.Authenticate(owner, [this](bool success) {
      result = success;
      frame = sim.World().GetTime().FrameCount();
    });
  }

  testkit::SimulatedWorld sim;
  // Declared after the world because its initializer uses it; members are destroyed in reverse
  // order, so the world also outlives the sign-in.
  HeadlessSignIn signIn{sim.World()};
  // Empty means that no answer has come yet, which a plain bool could not tell apart from a
  // failure.
  std::optional<bool> result;
  int64_t frame = 0;
};

TEST_F(HeadlessSignInTest, SuccessArrivesInALaterFrameWithTheAccount) {
  signIn.Activate();
  EXPECT_TRUE(signIn.IsActivated());
  Authenticate();
  EXPECT_FALSE(result.has_value());  // never inside the call
  EXPECT_FALSE(signIn.IsAuthenticated());
  EXPECT_EQ(signIn.LocalUserId(), "");

  sim.Step(10);
  ASSERT_EQ(result, true);
  // A fresh world that has stepped ten times is at frame 10, so the default delay is ten frames.
  EXPECT_EQ(frame, 10);
  EXPECT_TRUE(signIn.IsAuthenticated());
  EXPECT_EQ(signIn.LocalUserId(), "g10000000000000000001");
  EXPECT_EQ(signIn.UserName(), "Vorrak Player");
}

TEST_F(HeadlessSignInTest, FailureLeavesNobodySignedIn) {
  signIn.SetScript(SignInScript{.outcome = SignInOutcome::Failure, .delayFrames = 2});
  Authenticate();
  sim.Step(2);
  EXPECT_EQ(result, false);
  EXPECT_FALSE(signIn.IsAuthenticated());
  EXPECT_EQ(signIn.LocalUserId(), "");
  EXPECT_EQ(signIn.UserName(), "");
}

TEST_F(HeadlessSignInTest, ASignedInUserStaysSignedInWhateverTheScriptSaysLater) {
  signIn.SetScript(SignInScript{.userId = "G:2077", .userName = "Commander"});
  Authenticate();
  sim.Step(10);
  signIn.SetScript(SignInScript{.outcome = SignInOutcome::Failure});
  // The first answer was also true, so it is cleared to make sure the check below sees the second
  // one.
  result.reset();
  Authenticate();
  sim.Step(10);
  EXPECT_EQ(result, true);
  EXPECT_EQ(signIn.LocalUserId(), "G:2077");
  EXPECT_EQ(signIn.AuthenticateCount(), 2);
}

TEST_F(HeadlessSignInTest, ACompletionBoundToADestroyedOwnerIsDroppedButTheSignInHolds) {
  engine::GameObject* panel = engine::GameObject::Create("SettingUIController");
  Authenticate(panel);
  // The owner goes before any step, while the answer is still pending.
  engine::Destroy(panel);
  sim.Step(10);
  EXPECT_FALSE(result.has_value());
  EXPECT_TRUE(signIn.IsAuthenticated());
}

TEST_F(HeadlessSignInTest, DebugLinesOnlyWhenAskedAndNeverTheAccountId) {
  engine::LogCapture log;
  Authenticate();
  sim.Step(10);
  EXPECT_TRUE(log.Lines().empty());

  signIn.SetDebugLogging(true);
  signIn.Activate();
  Authenticate();
  sim.Step(10);
  EXPECT_TRUE(log.Contains("platform sign-in: activated"));
  EXPECT_TRUE(log.Contains("platform sign-in: authentication succeeded"));
  // The user is signed in by now, so the search is for a real identifier and not an empty string.
  EXPECT_FALSE(log.Contains(signIn.LocalUserId()));
}

TEST(SignInScript, OutcomeNames) {
  EXPECT_EQ(ParseSignInOutcome("success"), SignInOutcome::Success);
  EXPECT_EQ(ParseSignInOutcome("failure"), SignInOutcome::Failure);
  // Outcome names are matched by exact case.
  EXPECT_EQ(ParseSignInOutcome("Success"), std::nullopt);
  EXPECT_EQ(ParseSignInOutcome(""), std::nullopt);
}

}  // namespace
}  // namespace platform::services
