/*
 * Runs matches with several clients to check the rules around a player's character: kill chains,
 * who may announce a kill, stun and drag, replacing a tank, the offer made to a lonely player, and
 * observers. Most of them depend on time, so the tests step the bed to just before and just after
 * a limit. Actions are started on one client inside In, and the outcome is then read on the owner
 * and on the others.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/battle/tank/PlayerCharacterController.h"
#include "game/battle/tank/TankController.h"
#include "game/data/Constants.h"
#include "game/data/GameData.h"
#include "game/match/PhotonMatchingManager.h"
#include "game/ui/battle/GameHudController.h"
#include "game/ui/lobby/TransferPopupUIController.h"
#include "tests/game/match/MatchSteps.h"

namespace testkit::match {
namespace {

using engine::Vector3;
using TankState = TankController::TankState;

// Streams travel unreliably: waits on what copies read from them are long.
constexpr int kStreamWait = 600;

// Returns null when no direct child has that name. The callers use the result at once, so the name
// has to be that of an existing child.
engine::Text* RowPart(engine::GameObject* row, const char* child) {
  for (engine::Transform* t : row->GetTransform().Children()) {
    if (t->GetGameObject().GetName() == child) return t->GetGameObject().GetComponent<engine::Text>();
  }
  return nullptr;
}

// Three kills by one player: the second comes about 9 s after the first and raises the chain to 2,
// the third comes after more than 10 s and starts again at 1.
TEST(KillChainTest, AKillWithinTenSecondsRaisesTheChainALaterOneStartsANewChainAndTheBestIsKept) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Destroyer, TankType::Hook, TankType::Mammoth, TankType::Tesla});
  ASSERT_EQ(clients.size(), 4u);
  MatchClient& killer = *clients[0];
  // Lets the 1.5 s of spawn invincibility run out on all tanks, so the kills can be timed by the
  // steps below.
  bed.StepSeconds(1.6f);
  ASSERT_TRUE(HitToDeath(bed, killer, *clients[1]));
  bed.Step(3);
  EXPECT_EQ(killer.MyCharacter()->GetKillChainCount(), 1);

  // The 9 s leave about a second for the killing hits and the steps around them, before the
  // ten-second window closes.
  bed.StepSeconds(9.0f);
  ASSERT_TRUE(HitToDeath(bed, killer, *clients[2]));
  bed.Step(3);
  PlayerCharacterController* character = killer.MyCharacter();
  EXPECT_EQ(character->GetKillChainCount(), 2);
  GameHudController* hud = killer.Hud();
  killer.In([&] { EXPECT_EQ(GameData::_currentKillChainCount, 2); });

  // Half a second past the window, so the chain is already back to 0 before the next kill.
  bed.StepSeconds(10.5f);
  EXPECT_EQ(character->GetKillChainCount(), 0) << "the chain ran out";
  ASSERT_TRUE(HitToDeath(bed, killer, *clients[3]));
  bed.Step(3);
  EXPECT_EQ(character->GetKillChainCount(), 1);
  // The kill count goes on over a broken chain: 2 kills in the first and 1 in the second make 3.
  EXPECT_EQ(character->GetKillCount(), 3);
  killer.In([&] {
    EXPECT_EQ(GameData::_currentKillChainCount, 2) << "the best chain of the match";
    EXPECT_EQ(GameData::_currentGameKillCount, 3);
    const std::vector<TankIdxCount>& kills = GameData::_eliminateTankList;
    ASSERT_EQ(kills.size(), 3u);
    EXPECT_EQ(kills[0].tank_idx, 7) << "a Hook is one-based 7";
  });
  // The killer's own feed: its name in the own-health colour, the dead in the enemy colour.
  engine::GameObject* row = hud->KillFeedRow(hud->VisibleKillFeedRows() - 1);
  // Rows are indexed from 0, so the last visible one is at the count minus one. It holds the
  // latest kill, as the name check below confirms.
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(RowPart(row, "LeftNameText")->GetColor(), Constants::_myHpColor);
  EXPECT_EQ(RowPart(row, "RightNameText")->GetColor(), Constants::_enemyTeamColor);
  EXPECT_EQ(RowPart(row, "RightNameText")->GetText(), clients[3]->NickName());
  // The other clients see two enemies; the dead player sees itself in the own-health colour.
  GameHudController* victimHud = clients[3]->Hud();
  engine::GameObject* victimRow = victimHud->KillFeedRow(victimHud->VisibleKillFeedRows() - 1);
  EXPECT_EQ(RowPart(victimRow, "LeftNameText")->GetColor(), Constants::_enemyTeamColor);
  EXPECT_EQ(RowPart(victimRow, "RightNameText")->GetColor(), Constants::_myHpColor);
}

// Sends two calls that each break one rule: the first names the right dead player but comes from
// another client, the second comes from the owner but names someone else as dead.
TEST(KillFeedOwnerCheckTest, AKillFeedForgedByAnotherPlayerIsDroppedEverywhereWithOneLogLine) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Destroyer, TankType::Destroyer, TankType::Destroyer});
  ASSERT_EQ(clients.size(), 3u);
  MatchClient& forger = *clients[2];
  MatchClient& named = *clients[0];
  engine::LogCapture log;
  // The call goes out through the forger's copy of the other player's character, so the view is
  // the right one and the sender is not its owner.
  forger.In([&] {
    PlayerCharacterController* copy = forger.CharacterOf(named.ActorNumber());
    platform::room::RoomPlayer namedPlayer = forger.Room().PlayerByActorNumber(named.ActorNumber());
    copy->GetNetworkView()->Rpc("RpcSetOnEliminatedText", platform::room::protocol::RpcTarget::All,
                                forger.Room().LocalPlayer(), namedPlayer);
  });
  // The owner itself naming someone else as the dead player is refused too.
  named.In([&] {
    platform::room::RoomPlayer other = named.Room().PlayerByActorNumber(clients[1]->ActorNumber());
    named.MyCharacter()->GetNetworkView()->Rpc("RpcSetOnEliminatedText",
                                               platform::room::protocol::RpcTarget::All,
                                               named.Room().LocalPlayer(), other);
  });
  bed.Step(10);
  for (MatchClient* viewer : clients) {
    // A dropped call must leave no trace: no feed row, and no kill credited to the player it names
    // as killer.
    EXPECT_EQ(viewer->Hud()->VisibleKillFeedRows(), 0) << viewer->NickName();
    EXPECT_EQ(viewer->MyCharacter()->GetKillCount(), 0);
  }
  int dropped = 0;
  // The capture holds the lines of all clients together, so the count is 2 calls times 3 receivers
  // = 6. The senders receive their own calls too, because the target is All.
  for (const engine::LogLine& line : log.Lines()) {
    if (line.message.find("RpcSetOnEliminatedText from player") != std::string::npos) ++dropped;
  }
  EXPECT_EQ(dropped, 6) << "two forged calls, one line on each of three clients";
}

TEST(StunAndDragTest, AStunAndADragReachTheOwnerAndEveryCopySeesThem) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Destroyer, TankType::Hook, TankType::Gatling});
  ASSERT_EQ(clients.size(), 3u);
  MatchClient& victim = *clients[0];
  MatchClient& attacker = *clients[1];
  TankController* tank = victim.MyTank();
  // A stun sent during the spawn invincibility might not take hold, so the test first waits for
  // the victim to become vulnerable.
  ASSERT_TRUE(WaitUntilVulnerable(bed, attacker, victim));
  // The attacker acts on its own copy, and the effect has to appear on the owner's tank, from
  // where the stream carries it to the bystander.
  attacker.In([&] { attacker.CopyOf(tank)->StunByEnemy(1.0f); });
  ASSERT_TRUE(bed.StepUntil([&] { return tank->GetTankState() == TankState::Stun; }, 30));
  TankController* bystanderCopy = clients[2]->CopyOf(tank);
  EXPECT_TRUE(bed.StepUntil([&] { return bystanderCopy->GetTankState() == TankState::Stun; }, kStreamWait));
  // A stun of 1 s lasts 60 frames, so 75 leave a margin of a quarter of a second.
  EXPECT_TRUE(bed.StepUntil([&] { return tank->GetTankState() == TankState::Normal; }, 75));
  EXPECT_TRUE(bed.StepUntil([&] { return bystanderCopy->GetTankState() == TankState::Normal; }, kStreamWait));

  // The position is taken once, so the pull is measured toward a fixed point.
  const Vector3 hookAt = attacker.MyTank()->GetTransform().Position();
  attacker.In([&] { attacker.CopyOf(tank)->DraggedToEnemy(hookAt, 10.0f); });
  ASSERT_TRUE(bed.StepUntil([&] { return tank->GetTankState() == TankState::Sticked; }, 30));
  const float before = Vector3::Distance(tank->GetTransform().Position(), hookAt);
  bed.StepSeconds(0.5f);
  EXPECT_LT(Vector3::Distance(tank->GetTransform().Position(), hookAt), before - 2.0f)
      << "pulled toward the hook";
  EXPECT_TRUE(bed.StepUntil(
      [&] {
        return Vector3::Distance(bystanderCopy->GetTransform().Position(), tank->GetTransform().Position()) <
               0.5f;
      },
      kStreamWait));
}

TEST(TankRecreationTest, ASecondCreationWithinTheWaitReplacesTheTankEverywhereAndWaitsAgain) {
  MatchTestBed bed;
  MatchClient& other = bed.AddClient();
  ASSERT_TRUE(bed.Join(other));
  MatchClient& client = bed.AddClient(TankType::Gatling);
  ASSERT_TRUE(bed.Join(client));
  TankController* first = client.MyTank();
  // The id is kept as a number because the first tank is replaced below; it is enough to look for
  // the old view on the other client.
  const int firstView = first->GetNetworkView()->ViewId();
  bed.StepSeconds(0.5f);
  client.In([&] {
    PlayerCharacterController* character = client.MyCharacter();
    // The type is set before the creation, since the new tank is built from it.
    character->SetTankType(TankType::Tesla);
    character->CreateNewTank();
  });
  // MyTank is asked again because the earlier pointer belongs to the replaced tank.
  TankController* second = client.MyTank();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetTankType(), TankType::Tesla);
  EXPECT_TRUE(bed.StepUntil([&] { return other.Room().FindView(firstView) == nullptr; }, 60))
      << "the old tank is gone on the other client";
  // At least 0.5 + 1.2 = 1.7 s have now passed since the first creation. A stand-by left over from
  // it would have placed the tank by now, so changing the delay means changing these waits.
  bed.StepSeconds(1.2f);
  EXPECT_LT(second->GetTransform().Position().y, -5.0f) << "still parked: the first stand-by was cancelled";
  EXPECT_TRUE(bed.WaitUntilPlaced(client));
}

TEST(AloneTest, TheTransferOfferOpensAfterNinetyLonelySecondsAgainAfterACloseAndNotWithCompany) {
  MatchTestBed bed;
  MatchClient& alone = bed.AddClient();
  ASSERT_TRUE(bed.Join(alone));
  TransferPopupUIController* popup =
      alone.In([] { return static_cast<TransferPopupUIController*>(TransferPopupUIController::_instance); });
  ASSERT_NE(popup, nullptr);
  // The character checks about once a second, starting near the join, so 89.5 s hold 90 checks.
  // The offer is still closed at a count of 90.
  bed.StepSeconds(89.5f);
  EXPECT_FALSE(popup->GetIsActive());
  EXPECT_EQ(alone.MyCharacter()->GetAloneTime(), 90);
  bed.StepSeconds(1.0f);
  EXPECT_TRUE(popup->GetIsActive()) << "the 91st lonely check opens it";
  popup->CloseUI();
  // Closing the offer does not restart the count, so the next check opens it again.
  bed.StepSeconds(1.0f);
  EXPECT_TRUE(popup->GetIsActive()) << "still alone: open again a second later";
  popup->CloseUI();

  MatchClient& company = bed.AddClient();
  ASSERT_TRUE(bed.Join(company));
  // Slightly more than a second holds at least one check, which finds the second player and sets
  // the count to 0. The offer was closed before, so staying closed means that no check reopened
  // it.
  bed.StepSeconds(1.1f);
  EXPECT_EQ(alone.MyCharacter()->GetAloneTime(), 0);
  EXPECT_FALSE(popup->GetIsActive());
}

TEST(ObserverTest, AnObserverGetsTheObserverTankWhateverTypeIsChosen) {
  MatchTestBed bed;
  MatchClient& observer = bed.AddClient(TankType::Mammoth);
  // The flag has to be set before the join, because the tank is created during it.
  observer.In([] { GameData::_isObserverPlayer = true; });
  ASSERT_TRUE(bed.Join(observer));
  EXPECT_EQ(observer.MyTank()->GetTankType(), TankType::Observer);
  // The character keeps the chosen type; the replacement touches the tank alone.
  EXPECT_EQ(observer.MyCharacter()->GetTankType(), TankType::Mammoth);
  observer.In([] { GameData::_isObserverPlayer = false; });
}

}  // namespace
}  // namespace testkit::match
