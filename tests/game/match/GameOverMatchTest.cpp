/*
 * Plays whole matches with several clients in one test bed and checks what the clients see when a
 * tank is destroyed or a player leaves. Each client has its own world, so a tank exists once per
 * client: MyTank gives the owner's, CopyOf the one another client sees. Spawning and counting
 * objects run inside In, and the bed's steps carry the match forward until a condition holds. The
 * helpers from MatchSteps.h deal the damage and count tagged objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/battle/tank/CameraController.h"
#include "game/battle/tank/PlayerCharacterController.h"
#include "game/battle/tank/TankController.h"
#include "game/data/GameData.h"
#include "game/templates/PickUpTemplates.h"
#include "game/ui/battle/GameHudController.h"
#include "platform/json/Json.h"
#include "tests/game/match/MatchSteps.h"

namespace testkit::match {
namespace {

using TankState = TankController::TankState;

// The victim's tank picks up `crowns` worth of crowns (big crowns first) on its own client.
void GiveCrowns(MatchTestBed& bed, MatchClient& victim, int crowns) {
  TankController* tank = victim.MyTank();
  // The target is fixed before the loops, because the lambda captures crowns by reference and
  // counts it down to 0. With 10 crowns the first loop makes one big crown worth 7 and the second
  // makes three single ones.
  const int target = tank->GetCrownCount() + crowns;
  victim.In([&] {
    const engine::Vector3 at = tank->GetTransform().Position() + engine::Vector3(0, 0.5f, 0);
    for (; crowns >= 7; crowns -= 7) victim.World().Templates().Instantiate(PickUpTemplates::kBigCrown, at);
    for (; crowns > 0; --crowns) victim.World().Templates().Instantiate(PickUpTemplates::kCrown, at);
  });
  ASSERT_TRUE(bed.StepUntil([&] { return tank->GetCrownCount() == target; }, 120));
}

// The expected numbers follow one pattern: the tank drops its crowns plus one, at most five as
// crowns and the rest as gold. Carrying 4 gives 5 crowns and no gold, and carrying 10 gives 11
// pieces, 5 crowns and 6 gold.
struct DropCase {
  int crowns;
  int droppedCrowns;
  int gold;
};

class FreeForAllDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(FreeForAllDropTest, TheDestroyedTanksOwnerThrowsCrownsGoldAndOneOrbOnEveryClient) {
  const DropCase drop = GetParam();
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Missile, TankType::Destroyer});
  ASSERT_EQ(clients.size(), 2u);
  MatchClient& victim = *clients[0];
  MatchClient& attacker = *clients[1];
  GiveCrowns(bed, victim, drop.crowns);
  // Crowns may already lie on the map, so only the difference counts as dropped. The order matches
  // clients, which index relies on below.
  const int crownsBefore[] = {CountTagged(victim, "CrownTag"), CountTagged(attacker, "CrownTag")};

  ASSERT_TRUE(HitToDeath(bed, attacker, victim));
  bed.Step(3);
  int index = 0;
  for (MatchClient* viewer : clients) {
    EXPECT_EQ(CountTagged(*viewer, "CrownTag") - crownsBefore[index++], drop.droppedCrowns)
        << viewer->NickName();
    EXPECT_EQ(CountTagged(*viewer, "GoldTag"), drop.gold) << viewer->NickName();
    EXPECT_EQ(CountTagged(*viewer, "HealingOrbTag"), 1) << viewer->NickName();
  }
  // Thrown pick-ups go away after their life time.
  bed.StepSeconds(6.2f);
  EXPECT_EQ(CountTagged(attacker, "GoldTag"), 0);
}

INSTANTIATE_TEST_SUITE_P(CrownsCarried, FreeForAllDropTest,
                         ::testing::Values(DropCase{0, 1, 0}, DropCase{4, 5, 0}, DropCase{7, 5, 3},
                                           DropCase{10, 5, 6}));

TEST(GameOverTest, GameOverPanelAndDocumentThenTheCameraOnTheAttackerThenTheDisconnect) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Destroyer, TankType::Tesla});
  ASSERT_EQ(clients.size(), 2u);
  MatchClient& victim = *clients[0];
  MatchClient& attacker = *clients[1];
  engine::LogCapture log;
  ASSERT_TRUE(HitToDeath(bed, attacker, victim));
  TankController* dead = victim.MyTank();

  victim.In([&] {
    EXPECT_TRUE(GameData::_isCrownBattlePlaying);
    EXPECT_TRUE(victim.Hud()->IsGameOverShown());
  });
  // The text stops before the value of play_time, which depends on how long the match ran.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                           R"({"crown_count":0,"big_crown_count":0,"kill_count":0,"play_time":)"));
  EXPECT_EQ(victim.Camera()->GetTarget(), &dead->GetTransform());

  int frames = 0;
  // The victim's camera follows an object of its own world, so the attacker's tank is looked up as
  // the copy there.
  TankController* attackerCopy = victim.CopyOf(attacker.MyTank());
  ASSERT_TRUE(bed.StepUntil([&] {
    ++frames;
    return victim.Camera()->GetTarget() == &attackerCopy->GetTransform();
  }));
  EXPECT_NEAR(frames / 60.0f, PlayerCharacterController::kCameraToAttackerDelay, 2 / 60.0f);
  EXPECT_TRUE(victim.Room().InRoom());

  // Counting restarts here, so the disconnect delay is measured from the camera switch and not
  // from the death. Both delays may be off by two frames at 60 per second.
  frames = 0;
  ASSERT_TRUE(bed.StepUntil([&] {
    ++frames;
    return victim.Room().State() != platform::room::ConnectionState::InRoom;
  }));
  EXPECT_NEAR(frames / 60.0f, PlayerCharacterController::kDisconnectDelay, 2 / 60.0f);
  EXPECT_TRUE(
      bed.StepUntil([&] { return victim.World().Scenes().ActiveSceneName() == "MenuScene_Photon"; }, 60))
      << "the disconnect notice loads the lobby";

  // The attacker sees the player leave: the tank and the character are gone there.
  const int victimActor = victim.Room().LocalActorNumber();
  EXPECT_TRUE(bed.StepUntil([&] { return attacker.CharacterOf(victimActor) == nullptr; }));
  EXPECT_EQ(attacker.Room().PlayerList().size(), 1u);

  ASSERT_TRUE(bed.StepUntil([&] { return !bed.AnalyticsDocuments().empty(); }));
  const RecordedRequest document = bed.AnalyticsDocuments().front();
  EXPECT_EQ(document.path, "/vorrak/destroyer_stat/");
  const auto body = platform::json::Json::parse(document.body);
  EXPECT_EQ(body["crown_count"], 0);
  EXPECT_EQ(body["kill_count"], 0);
  EXPECT_GT(body["play_time"].get<float>(), 1.5f);
}

TEST(GameOverTest, AHookPlayersDocumentGoesUnderNone) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Hook, TankType::Destroyer});
  ASSERT_EQ(clients.size(), 2u);
  ASSERT_TRUE(HitToDeath(bed, *clients[1], *clients[0]));
  ASSERT_TRUE(bed.StepUntil([&] { return !bed.AnalyticsDocuments().empty(); }));
  // Hook ends up under none, unlike the Destroyer, whose document goes to destroyer_stat in the
  // test above.
  EXPECT_EQ(bed.AnalyticsDocuments().front().path, "/vorrak/none/");
}

TEST(LeaveTest, ALeavingPlayersTankDisappearsOnEveryClient) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Destroyer, TankType::Mammoth, TankType::Gatling});
  ASSERT_EQ(clients.size(), 3u);
  MatchClient& leaving = *clients[1];
  // Kept before the disconnect, since the tank may be gone afterwards and the number is how the
  // other clients look up their copy.
  const int viewId = leaving.MyTank()->GetNetworkView()->ViewId();
  leaving.In([&] { leaving.Room().Disconnect(); });
  for (MatchClient* viewer : {clients[0], clients[2]}) {
    EXPECT_TRUE(bed.StepUntil([&] { return viewer->Room().FindView(viewId) == nullptr; }))
        << viewer->NickName();
    EXPECT_EQ(viewer->In([&] { return viewer->World().FindObjectsOfType<TankController>().size(); }), 2u);
  }
}

}  // namespace
}  // namespace testkit::match
