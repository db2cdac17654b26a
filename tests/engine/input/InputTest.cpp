/*
 * Checks that simulated key and touch input is queued and takes effect in the next frame's input
 * phase. Down and up readings hold for a single frame, while the held state lasts until the
 * release is applied. Touches are kept in a list and also reported to listeners in the order they
 * were made.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/testkit/core/SimulatedWorld.h"

using engine::Input;
using engine::KeyCode;

namespace {

TEST(InputTest, KeyReadsDownForOneFrameThenHeldUntilReleased) {
  testkit::SimulatedWorld sim;
  Input& input = Input::Current();
  input.PressKey(KeyCode::W);
  EXPECT_FALSE(input.GetKey(KeyCode::W));  // applies at the next frame's input phase
  sim.Step();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(input.GetKey(KeyCode::W));
  sim.Step();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(input.GetKey(KeyCode::W));
  input.ReleaseKey(KeyCode::W);
  sim.Step();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(input.GetKey(KeyCode::W));
}

TEST(InputTest, TappedBackKeyIsSeenDownThenUp) {
  testkit::SimulatedWorld sim;
  Input& input = Input::Current();
  // Press and release are requested together but show up in two successive frames, so code that
  // polls once a frame cannot miss the tap.
  input.TapKey(KeyCode::Escape);
  sim.Step();
  EXPECT_TRUE(input.BackKeyDown());
  sim.Step();
  EXPECT_FALSE(input.BackKeyDown());
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
}

TEST(InputTest, TouchesReachListenersInOrder) {
  testkit::SimulatedWorld sim;
  Input& input = Input::Current();
  std::vector<std::pair<int, engine::TouchPhase>> seen;
  input.AddTouchListener([&](const engine::Touch& t) { seen.emplace_back(t.fingerId, t.phase); });
  input.TouchDown(1, {10, 10});
  input.TouchDown(2, {500, 10});
  input.TouchMove(1, {20, 10});
  sim.Step();
  EXPECT_EQ(input.Touches().size(), 2u);
  input.TouchUp(1, {20, 10});
  sim.Step();
  // One more frame after the end was delivered, only finger 2 is left in the list. It rests during
  // that frame and adds no event, so the total stays at 4.
  sim.Step();
  EXPECT_EQ(input.Touches().size(), 1u);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2], std::make_pair(1, engine::TouchPhase::Moved));
  EXPECT_EQ(seen[3], std::make_pair(1, engine::TouchPhase::Ended));
}

}  // namespace
