/*
 * Checks which notices a client's callbacks receive, in what order and when. Recorded notices are
 * plain strings, so a whole session can be compared as one list. Online notices are delivered
 * during a frame, which is why the tests step the clients before reading them, whereas switching
 * to offline mode notifies at once. The last test needs no server and covers subscribers whose
 * object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "platform/settings/DeploymentSettings.h"
#include "tests/platform/room/client/OnlineRoomTest.h"

namespace platform::room::testing {
namespace {

using protocol::Value;
using Notices = std::vector<std::string>;

// The recorder writes the cause as its number, so expected texts are built from the enum and not
// typed in by hand.
std::string DisconnectedBy(DisconnectCause cause) {
  return "disconnected " + std::to_string(static_cast<int>(cause));
}

using NoticeTest = OnlineRoomTest;

TEST_F(NoticeTest, MatchmakingPropertyAndDisconnectNoticesArriveInTheServicesOrder) {
  ClientWorld& a = AddClient();
  ClientWorld& b = AddClient();
  a.Client().SetNickName("Alpha");
  ASSERT_TRUE(Connect(a));
  // No room exists yet, so this join has to fail. The call itself still returns true, because it
  // only reports that the request went out.
  ASSERT_TRUE(a.Client().JoinRandomRoom({{"mode", Value(int32_t{2})}}));
  // The two notices are connected and the failed join; the room is created only after both so that
  // the final list has a fixed order.
  ASSERT_TRUE(StepUntil([&] { return a.Notices().notices.size() == 2; }));
  ASSERT_TRUE(CreateRoom(a));
  ASSERT_TRUE(Connect(b) && JoinRandom(b));
  ASSERT_TRUE(StepUntil([&] { return a.Notices().Has("entered 2"); }));

  ASSERT_TRUE(b.Client().SetLocalPlayerProperties({{"team", Value(uint8_t{1})}}));
  // Read before any frame runs, so the value comes from the local change and not from the
  // service's answer.
  EXPECT_EQ(b.Client().LocalPlayer().PropertyAs<uint8_t>("team"), uint8_t{1}) << "the writer's copy at once";
  ASSERT_TRUE(StepUntil([&] { return a.Notices().Has("player properties 2"); }));
  ASSERT_TRUE(a.Client().SetRoomProperties({{"RedTeamStartPointIndex", Value(int32_t{0})}}));
  ASSERT_TRUE(
      StepUntil([&] { return a.Notices().Has("room properties") && b.Notices().Has("room properties"); }));
  EXPECT_EQ(a.Client().PlayerByActorNumber(2).PropertyAs<uint8_t>("team"), uint8_t{1});
  // The value was stored as a uint8_t, and asking for an int32_t gives nothing instead of
  // converting.
  EXPECT_EQ(a.Client().PlayerByActorNumber(2).PropertyAs<int32_t>("team"), std::nullopt) << "kinds are kept";
  EXPECT_EQ(b.Client().CurrentRoom()->CustomProperties().at("RedTeamStartPointIndex"), Value(int32_t{0}));
  EXPECT_EQ(b.Client().MasterClient().NickName(), "Alpha");

  // Taken before B leaves, to show that a player object held by game code follows the room's
  // state.
  RoomPlayer bSeenByA = a.Client().PlayerByActorNumber(2);
  b.Client().Disconnect();
  ASSERT_TRUE(StepUntil(
      [&] { return a.Notices().Has("left 2") && b.Client().State() == ConnectionState::Disconnected; }));
  EXPECT_FALSE(bSeenByA.IsInRoom()) << "a kept room player learns that it left";
  // Shut down only after B has disconnected, so B's list ends with its own request and A's with
  // the server shutdown.
  Server().Shutdown();
  ASSERT_TRUE(StepUntil([&] { return a.Client().State() == ConnectionState::Disconnected; }));

  EXPECT_EQ(a.Notices().notices, (Notices{"connected", "join random failed 1", "created", "joined",
                                          "entered 2", "player properties 2", "room properties", "left 2",
                                          DisconnectedBy(DisconnectCause::ServerShutdown)}));
  // B joined last, so it records no entered notice for itself, but it does receive the notice for
  // its own property change.
  EXPECT_EQ(b.Notices().notices, (Notices{"connected", "joined", "player properties 2", "room properties",
                                          DisconnectedBy(DisconnectCause::ClientRequest)}));
  EXPECT_FALSE(a.Client().InRoom());
}

TEST_F(NoticeTest, ConnectUsingSettingsReachesTheConfiguredService) {
  std::optional<settings::DeploymentSettings> deployment =
      settings::DeploymentSettings::Load(settings::DeploymentSettings::DefaultPath());
  ASSERT_TRUE(deployment.has_value());
  // The overrides point the loaded settings at the test server, whose port is known only at run
  // time.
  ASSERT_TRUE(deployment->Override("room_service.host", "127.0.0.1"));
  ASSERT_TRUE(deployment->Override("room_service.port", std::to_string(Server().Port())));
  ClientWorld& client = AddClient();
  ASSERT_TRUE(client.Client().ConnectUsingSettings(*deployment, kVersion));
  ASSERT_TRUE(StepUntil([&] { return client.Notices().Has("connected"); }));
  EXPECT_TRUE(client.Client().IsConnected());
}

TEST_F(NoticeTest, AConnectionThatCannotStartStillEndsInTheDisconnectedNotice) {
  ClientWorld& client = AddClient();
  EXPECT_FALSE(client.Client().Connect("", Server().Port(), kVersion)) << "no address to resolve";
  EXPECT_TRUE(client.Notices().notices.empty()) << "online notices come in a frame";
  // The failure is known when Connect returns, but its notice waits for this frame, so game code
  // is not called back from inside Connect.
  client.Frame();
  EXPECT_EQ(client.Notices().notices, Notices{DisconnectedBy(DisconnectCause::ConnectFailed)});
  EXPECT_EQ(client.Client().State(), ConnectionState::Disconnected);
  // A failed start must leave the client in a state from which a normal connection works.
  EXPECT_TRUE(Connect(client)) << "and the client can try again";
}

// Covers both stages of destruction: one subscriber already freed and one only marked. After the
// first frame gone dangles and must not be dereferenced here, and the client must skip it as well.
TEST(RoomCallbackTest, AComponentThatIsBeingDestroyedOrGoneGetsNoNotices) {
  ClientWorld client;
  NoticeRecorder* gone = nullptr;
  NoticeRecorder* going = nullptr;
  client.In([&] {
    gone = engine::GameObject::Create("gone")->AddComponent<NoticeRecorder>();
    going = engine::GameObject::Create("going")->AddComponent<NoticeRecorder>();
    client.Client().AddCallbackTarget(gone);
    client.Client().AddCallbackTarget(going);
    engine::Destroy(&gone->GetGameObject());
  });
  client.Frame();  // `gone` is freed
  // Made while the object is still live; the handle is then used to check that the marked
  // component has not been freed.
  engine::Handle<NoticeRecorder> goingHandle(going);
  client.In([&] { engine::Destroy(&going->GetGameObject()); });  // marked, freed at the frame's end
  // Raises the connected notice straight away, while going is marked but still in memory. Running
  // a frame first would free it and lose the case under test.
  client.Client().SetOfflineMode(true);
  ASSERT_TRUE(goingHandle);
  EXPECT_TRUE(goingHandle->notices.empty());
  EXPECT_EQ(client.Notices().notices, Notices{"connected"}) << "the live subscriber still hears";
}

}  // namespace
}  // namespace platform::room::testing
