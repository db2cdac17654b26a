/*
 * Checks that a level load by the master carries the other members along, whether they are in the
 * room already or join later. Clients from AddPlayer follow the room's level and create a probe of
 * their own when "Arena" loads; InArena tells when both have happened in one world. The tests load
 * levels on the master and step all worlds. They then compare scene objects, found by name, and
 * spawned objects, found by view id.
 */
#include <gtest/gtest.h>

#include "tests/platform/room/client/OnlineRoomTest.h"

namespace platform::room::testing {
namespace {

using protocol::RpcTarget;

class SceneSyncTest : public OnlineRoomTest {
 protected:
  // A client that follows the master's level and makes its own probe whenever "Arena" loads.
  ClientWorld& AddPlayer() {
    ClientWorld& client = AddClient();
    // Both settings are made before the client connects, so they already hold when it joins a room
    // whose level is set.
    client.Client().SetAutomaticallySyncScene(true);
    client.spawnOnArena = true;
    return client;
  }
  static bool InArena(ClientWorld& client) {
    return client.World().Scenes().ActiveSceneName() == "Arena" && client.spawnedViewId != 0;
  }
};

TEST_F(SceneSyncTest, TheMastersLevelLoadTakesEveryMemberAlong) {
  ClientWorld& a = AddPlayer();
  ClientWorld& b = AddPlayer();
  // The order matters: a has to create the room first to be its master, and b can join at random
  // just when that room exists.
  ASSERT_TRUE(Connect(a) && CreateRoom(a) && Connect(b) && JoinRandom(b));
  a.In([&] { a.Client().LoadLevel("Arena"); });
  ASSERT_TRUE(StepUntil([&] { return InArena(a) && InArena(b); }));
  // InArena looks at a client's own world, so the arrival of the other's object needs a wait of
  // its own.
  ASSERT_TRUE(StepUntil([&] { return a.FindView(b.spawnedViewId) && b.FindView(a.spawnedViewId); }))
      << "each client's own object, made on its scene load, reaches the other";
  for (ClientWorld* client : {&a, &b}) {
    // Scene objects have the same ids in both worlds, which lets a call or stream addressed to
    // view 1 find Crate A on either side.
    EXPECT_EQ(client->FindScene("Crate A")->ViewId(), 1);
    EXPECT_EQ(client->FindScene("Crate B")->ViewId(), 2);
    EXPECT_EQ(client->Client().CurrentRoom()->Level(), "Arena");
  }
  EXPECT_TRUE(a.FindScene("Crate A")->IsMine()) << "the master writes the scene's objects";
  EXPECT_FALSE(b.FindScene("Crate A")->IsMine());

  a.In([&] { a.Client().LoadLevel("Lobby"); });
  ASSERT_TRUE(StepUntil([&] { return b.World().Scenes().ActiveSceneName() == "Lobby"; }));
  EXPECT_EQ(b.FindView(a.spawnedViewId), nullptr);
}

TEST_F(SceneSyncTest, ALateJoinerLoadsTheRoomsLevelBeforeItsObjectsCallsAndStreamsArrive) {
  ClientWorld& a = AddPlayer();
  ASSERT_TRUE(Connect(a) && CreateRoom(a));
  a.In([&] { a.Client().LoadLevel("Arena"); });
  ASSERT_TRUE(StepUntil([&] { return InArena(a); }));
  NetworkView* crateA = a.FindScene("Crate A");
  // Three kinds of state are left behind for the late joiner: a buffered call, a streamed field
  // and a destroyed scene object.
  ASSERT_TRUE(crateA->Rpc("Ping", RpcTarget::AllBuffered, int32_t{5}));
  crateA->GetComponent<StateProbe>()->counter = 77;
  engine::GameObject* crateB = a.FindScene("Crate B")->ObjectRoot();
  ASSERT_TRUE(a.In([&] { return a.Client().Destroy(crateB); }));
  // At ten streams a second and sixty frames, 12 frames cover two stream periods, so all of this
  // has time to leave the master before anyone joins.
  StepFrames(12);

  ClientWorld& late = AddPlayer();
  ASSERT_TRUE(Connect(late) && JoinRandom(late));
  ASSERT_TRUE(StepUntil([&] { return InArena(late) && late.FindView(a.spawnedViewId) != nullptr; }))
      << "the master's object arrived after the late joiner's level load, so the load kept it";
  // The wait above covers the spawned object, not the stream; two more periods let the counter
  // reach the new copy.
  StepFrames(12);
  NetworkView* lateCrateA = late.FindScene("Crate A");
  ASSERT_NE(lateCrateA, nullptr);
  EXPECT_EQ(lateCrateA->ViewId(), 1);
  auto* probe = lateCrateA->GetComponent<Probe>();
  ASSERT_EQ(probe->calls.size(), 1u) << "the buffered call on the scene object reached its new copy";
  EXPECT_EQ(probe->calls[0].value, 5);
  EXPECT_EQ(probe->calls[0].sender, 1);
  EXPECT_TRUE(probe->calls[0].fromOwner) << "from the master, for a room object";
  EXPECT_EQ(late.FindScene("Crate B"), nullptr) << "the scene object destroyed earlier is gone";
  EXPECT_EQ(lateCrateA->GetComponent<StateProbe>()->counter, 77) << "the master streams the scene object";
  EXPECT_TRUE(StepUntil([&] { return a.FindView(late.spawnedViewId) != nullptr; }));
}

}  // namespace
}  // namespace platform::room::testing
