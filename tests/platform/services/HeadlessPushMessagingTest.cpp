/*
 * Checks that simulated push deliveries wait for the world's next step and only then reach the
 * listeners. Tokens and messages go through separate events, and a listener may be bound to an
 * owner object whose destruction ends it.
 */
#include "platform/services/HeadlessPushMessaging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace platform::services {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(HeadlessPushMessaging, DeliveriesReachListenersAtTheStartOfTheNextFrame) {
  testkit::SimulatedWorld sim;
  HeadlessPushMessaging push(sim.World());
  std::vector<std::string> seen;
  // Both listeners append to one vector, so the final comparison also proves the order across the
  // two events.
  push.OnTokenReceived().AddListener([&](const PushToken& token) { seen.push_back("token " + token.token); });
  push.OnMessageReceived().AddListener([&](const PushMessage& message) {
    seen.push_back("message from " + message.from + " " + message.data.at("kind"));
  });

  push.DeliverToken(PushToken{"t-1"});
  push.DeliverMessage(PushMessage{"/topics/notice", {{"kind", "maintenance"}}});
  EXPECT_THAT(seen, IsEmpty());
  sim.Step();
  EXPECT_THAT(seen, ElementsAre("token t-1", "message from /topics/notice maintenance"));
}

TEST(HeadlessPushMessaging, AListenerOfADestroyedManagerNoLongerRuns) {
  testkit::SimulatedWorld sim;
  HeadlessPushMessaging push(sim.World());
  engine::GameObject* manager = engine::GameObject::Create("VorrakManager");
  int tokens = 0;
  push.OnTokenReceived().AddListener(manager, [&](const PushToken&) { ++tokens; });
  push.DeliverToken(PushToken{"t-1"});
  sim.Step();
  // A whole frame passes between the destruction and the second token, which must leave the
  // counter at 1.
  engine::Destroy(manager);
  sim.Step();
  push.DeliverToken(PushToken{"t-2"});
  sim.Step();
  EXPECT_EQ(tokens, 1);
  // The listener's entry is gone from the list, not merely skipped.
  EXPECT_EQ(push.OnTokenReceived().ListenerCount(), 0u);
}

}  // namespace
}  // namespace platform::services
