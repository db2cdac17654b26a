/*
 * Runs a lone client with no server behind it and checks that offline mode answers connecting,
 * joining, remote calls, properties, level loads and disconnecting by itself. Each test starts
 * through StartOffline, whose notice handler joins a room from within the "connected" notice, so
 * the client is already in a room when that helper returns. The tests then act on the client and
 * compare the recorded notices, the room's state and the calls kept by the probe. Frames are run
 * just where a level load or a destruction has to take effect.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/room/client/NetworkView.h"
#include "tests/platform/room/client/ClientWorld.h"

namespace platform::room::testing {
namespace {

using protocol::RpcTarget;
using protocol::Value;

// The matchmaking's offline start: switch on, and on the connected notice join a random room.
void StartOffline(ClientWorld& client, int32_t mode) {
  client.Client().SetNickName("Tester");
  // The handler must be in place before the switch: "connected" comes during SetOfflineMode, and a
  // handler set afterwards would miss it and leave the client outside any room. It stays installed
  // after this function returns, so mode is captured by value.
  client.Notices().onNotice = [&client, mode](const std::string& notice) {
    if (notice == "connected") client.Client().JoinRandomRoom({{"mode", Value(mode)}});
  };
  client.Client().SetOfflineMode(true);
}

TEST(OfflineModeTest, ConnectedJoinAndJoinedArriveInsideTheSwitchWithTheLocalClientAsMaster) {
  ClientWorld client;
  StartOffline(client, 1);

  // No frame has run: every notice came inside SetOfflineMode.
  EXPECT_EQ(client.Notices().notices, (std::vector<std::string>{"connected", "joined"}));
  RoomClient& room = client.Client();
  EXPECT_TRUE(room.OfflineMode());
  EXPECT_TRUE(room.InRoom());
  EXPECT_TRUE(room.IsMasterClient());
  EXPECT_EQ(room.LocalPlayer().ActorNumber(), 1);
  EXPECT_EQ(room.LocalPlayer().NickName(), "Tester");
  EXPECT_EQ(room.MasterClient(), room.LocalPlayer());
  ASSERT_EQ(room.PlayerList().size(), 1u);
  // The properties asked for in the random join become those of the offline room, kind included:
  // mode 1 comes back as an int32_t.
  EXPECT_EQ(room.CurrentRoom()->CustomProperties().at("mode"), Value(int32_t{1}));
  EXPECT_EQ(room.PingMs(), 0u);
}

TEST(OfflineModeTest, CallsCreationsPropertiesAndLevelsLoopBackLocally) {
  ClientWorld client;
  StartOffline(client, 0);
  RoomClient& room = client.Client();

  NetworkView* view = client.CreateProbe({1, 2, 3});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ViewId(), 1001);
  EXPECT_TRUE(view->IsMine());
  EXPECT_EQ(view->Owner(), room.LocalPlayer());
  auto* probe = view->GetComponent<Probe>();

  // Every target but Others reaches the local copy, at once, inside the call.
  struct Case {
    RpcTarget target;
    int runs;
  };
  for (Case c : {Case{RpcTarget::All, 1}, Case{RpcTarget::Others, 0}, Case{RpcTarget::MasterClient, 1},
                 Case{RpcTarget::AllViaServer, 1}, Case{RpcTarget::AllBuffered, 1},
                 Case{RpcTarget::OthersBuffered, 0}, Case{RpcTarget::AllBufferedViaServer, 1}}) {
    // Calls pile up over the cases, so each case measures growth. For Others the size stays the
    // same, yet Rpc still returns true: having no receiver is not a failure.
    size_t before = probe->calls.size();
    EXPECT_TRUE(view->Rpc("Ping", c.target, int32_t{7}));
    EXPECT_EQ(probe->calls.size() - before, static_cast<size_t>(c.runs))
        << "target " << static_cast<int>(c.target);
  }
  EXPECT_TRUE(view->Rpc("Ping", room.LocalPlayer(), int32_t{8}));
  EXPECT_EQ(probe->calls.back().value, 8);
  EXPECT_EQ(probe->calls.back().sender, 1);

  EXPECT_TRUE(room.SetLocalPlayerProperties({{"team", Value(uint8_t{3})}}));
  EXPECT_EQ(room.LocalPlayer().PropertyAs<uint8_t>("team"), uint8_t{3});
  EXPECT_TRUE(client.Notices().Has("player properties 1"));

  client.In([&] { room.LoadLevel("Arena"); });
  client.Frame();
  EXPECT_EQ(client.World().Scenes().ActiveSceneName(), "Arena");
  EXPECT_EQ(client.FindView(1001), nullptr) << "the level load removed the earlier level's objects";
  ASSERT_NE(client.FindScene("Crate A"), nullptr);
  EXPECT_TRUE(client.FindScene("Crate A")->IsMine()) << "the offline client is the master";

  NetworkView* second = client.CreateProbe();
  ASSERT_NE(second, nullptr);
  // The id is copied now because second must not be used once the frame has removed its object.
  // Both Destroy calls come before that frame, so the second one meets an object that is already
  // marked for removal.
  int32_t secondId = second->ViewId();
  engine::GameObject* object = second->ObjectRoot();
  EXPECT_TRUE(client.In([&] { return room.Destroy(object); }));
  EXPECT_FALSE(client.In([&] { return room.Destroy(object); })) << "a second destruction does nothing";
  client.Frame();
  EXPECT_EQ(client.FindView(secondId), nullptr);
}

TEST(OfflineModeTest, LeavingOfflineModeIsADisconnectionNoticedAtOnce) {
  // Each way out gets a fresh client, so both start from the same notices, "connected" and
  // "joined", and the last entry is the one caused by leaving.
  for (bool bySwitch : {false, true}) {
    ClientWorld client;
    StartOffline(client, 1);
    if (bySwitch) {
      client.Client().SetOfflineMode(false);
    } else {
      client.Client().Disconnect();
    }
    EXPECT_EQ(client.Notices().notices.back(),
              "disconnected " + std::to_string(int(DisconnectCause::ClientRequest)));
    EXPECT_FALSE(client.Client().OfflineMode());
    EXPECT_FALSE(client.Client().InRoom());
    EXPECT_EQ(client.Client().State(), ConnectionState::Disconnected);
    // The local player's properties outside rooms stay here.
    EXPECT_TRUE(client.Client().SetLocalPlayerProperties({{"team", Value(uint8_t{0})}}));
    EXPECT_EQ(client.Client().LocalPlayer().PropertyAs<uint8_t>("team"), uint8_t{0});
  }
}

TEST(OfflineModeTest, ConnectingIsRefusedUntilOfflineModeEnds) {
  engine::LogCapture log;
  ClientWorld client;
  StartOffline(client, 1);
  EXPECT_FALSE(client.Client().Connect("127.0.0.1", 1, "1.0.0DEV"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Connect refused: leave offline mode first"));
  // The refusal has no side effect on the offline session: the client keeps the room it was in.
  EXPECT_TRUE(client.Client().InRoom());
}

}  // namespace
}  // namespace platform::room::testing
