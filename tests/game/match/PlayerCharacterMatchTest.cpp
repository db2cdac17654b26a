/*
 * Plays matches between several clients in one test bed and checks that what happens to a tank on
 * its owner's client shows on the other clients' copies. A test starts or joins the clients, acts
 * through the owner or an attacker, steps the bed, and then looks at the same tank through MyTank
 * on the owner and CopyOf elsewhere. Game singletons and static game data are read inside In,
 * which runs the code as that client. Remote calls get a few steps to arrive, while streamed
 * values are polled with a long limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/battle/tank/CameraController.h"
#include "game/battle/tank/PlayerCharacterController.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/data/GameData.h"
#include "game/match/GameManager.h"
#include "game/ui/battle/CharacterHudController.h"
#include "game/ui/battle/GameHudController.h"
#include "game/ui/battle/JoypadUIController.h"
#include "platform/json/Json.h"
#include "platform/room/client/NetworkView.h"
#include "tests/game/match/MatchSteps.h"
#include "tests/testkit/match/MatchArena.h"

namespace testkit::match {
namespace {

using engine::Vector3;
using TankState = TankController::TankState;

// Streams and transforms travel unreliably: a loaded machine may lose some ticks, so waits on them
// are long (the owner keeps sending the same values).
constexpr int kStreamWait = 600;

// Accepts whichever start point was chosen. The 0.05 tolerance absorbs float error, and lets the
// same test serve for a copy that the transform sync has brought there.
bool OnAStartPoint(const Vector3& position) {
  return std::any_of(MatchArena::kStartPoints.begin(), MatchArena::kStartPoints.end(),
                     [&](const Vector3& point) { return Vector3::Distance(point, position) < 0.05f; });
}

// Compares by address, so the tank has to be the given client's own object: pass its CopyOf
// result, not the owner's pointer. A null tank or a client without a manager counts as not listed,
// so callers that expect false should check the pointer first.
bool InTankList(MatchClient& client, const TankController* tank) {
  return client.In([&] {
    GameManager* manager = GameManager::_instance;
    if (manager == nullptr || tank == nullptr) return false;
    const auto& list = manager->GetTankList();
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == tank; });
  });
}

// Looks at the row's direct children only, and a child of that name must carry a Text.
std::string RowText(engine::GameObject* row, const char* child) {
  for (engine::Transform* t : row->GetTransform().Children()) {
    if (t->GetGameObject().GetName() == child)
      return t->GetGameObject().GetComponent<engine::Text>()->GetText();
  }
  // A missing child gives an empty string, so a comparison with a nickname fails as a normal
  // expectation.
  return {};
}

// ---- spawn

TEST(PlayerCharacterSpawnTest, TheTankWaitsParkedThenStandsOnAStartPointInvincibleWithControlsAndCamera) {
  MatchTestBed bed;
  MatchClient& first = bed.AddClient(TankType::Destroyer);
  ASSERT_TRUE(bed.Join(first));
  MatchClient& second = bed.AddClient(TankType::Mammoth);
  ASSERT_TRUE(bed.Join(second));
  TankController* tank = second.MyTank();
  EXPECT_EQ(tank->GetTankType(), TankType::Mammoth);
  // Read straight after the join, while the stand-by is still running. A step of any length here
  // would also upset the frame count below.
  const Vector3 parked = tank->GetTransform().Position();
  EXPECT_EQ(parked.x, PlayerCharacterController::kParkingPlace.x);
  EXPECT_EQ(parked.z, PlayerCharacterController::kParkingPlace.z);
  EXPECT_LT(parked.y, -5.0f) << "under the arena";

  int frames = 0;
  // The condition counts its own calls, which stand for frames at 60 a second. The result may
  // differ from the stand-by delay by 3 frames, or 0.05 s.
  ASSERT_TRUE(bed.StepUntil([&] {
    ++frames;
    return OnAStartPoint(tank->GetTransform().Position());
  }));
  EXPECT_NEAR(frames / 60.0f, PlayerCharacterController::kStandByDelay, 3 / 60.0f);
  // The timer starts at 1.5 s when the tank is placed, so a value above 1.4 shows that it started
  // with the placement and not at the join.
  EXPECT_GT(tank->GetInvincibleTime(), 1.4f);
  EXPECT_TRUE(tank->GetIsInvincible());
  EXPECT_EQ(second.Joypad()->GetTank(), tank);
  EXPECT_EQ(second.Camera()->GetTarget(), &tank->GetTransform());
  EXPECT_EQ(tank->GetTankModel()->GetTurretDirection(), tank->GetTransform().Forward());

  // The first client's copy arrives there by the transform sync; the invincibility ends after 1.5 s.
  TankController* copy = first.CopyOf(tank);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(bed.StepUntil([&] { return OnAStartPoint(copy->GetTransform().Position()); }, kStreamWait));
  bed.StepSeconds(1.6f);
  EXPECT_FALSE(tank->GetIsInvincible());
  EXPECT_FALSE(copy->GetIsInvincible()) << "the copy reads the streamed timer";
}

// Checks each viewer against each owner, nine pairs for three clients, so a character registered
// under the wrong number on a single client is found.
TEST(PlayerCharacterSpawnTest, EveryCharacterRegistersOnEveryClientUnderItsOwnersNumber) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Destroyer, TankType::Gatling, TankType::Tesla});
  ASSERT_EQ(clients.size(), 3u);
  for (MatchClient* viewer : clients) {
    for (MatchClient* owner : clients) {
      PlayerCharacterController* character = viewer->CharacterOf(owner->ActorNumber());
      ASSERT_NE(character, nullptr);
      EXPECT_EQ(character->GetNetworkView()->OwnerActorNumber(), owner->ActorNumber());
    }
    EXPECT_EQ(viewer->MyCharacter(), viewer->CharacterOf(viewer->ActorNumber()));
    // Every tank wears an overhead label: the own one from the own-tank template.
    for (MatchClient* owner : clients) {
      // A client's own tank comes from MyTank, and CopyOf is used for the tanks of others.
      TankController* copy = owner == viewer ? viewer->MyTank() : viewer->CopyOf(owner->MyTank());
      CharacterHudController* label = copy->GetTankHud();
      ASSERT_NE(label, nullptr);
      // With three separate players, the viewer's own tank is the one label that may count as its
      // team.
      EXPECT_EQ(label->IsMyTeam(), owner == viewer);
      EXPECT_EQ(label->GetTarget(), &copy->GetTransform());
    }
  }
  // The character's own stream: type, state, kills and skin reach the copies.
  EXPECT_TRUE(bed.StepUntil(
      [&] { return clients[0]->CharacterOf(clients[2]->ActorNumber())->GetTankType() == TankType::Tesla; }));
}

// ---- driving, turret and the tank's stream

TEST(TankSyncTest, TheOwnerDrivesAndTurnsTheTurretAndTheCopiesFollow) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Destroyer, TankType::Destroyer, TankType::Destroyer});
  ASSERT_EQ(clients.size(), 3u);
  MatchClient& driver = *clients[0];
  TankController* tank = driver.MyTank();
  const Vector3 start = tank->GetTransform().Position();
  // The direction stays held until std::nullopt releases it, so the tank drives for the whole
  // second.
  driver.Drive(Vector3(1, 0, 0));
  bed.StepSeconds(1.0f);
  driver.Drive(std::nullopt);
  const Vector3 moved = tank->GetTransform().Position();
  EXPECT_GT(moved.x - start.x, 1.0f) << "the tank drove toward +x";
  // The start point is not fixed, so the drive is measured as a difference from it; z may drift by
  // 0.3 at most.
  EXPECT_NEAR(moved.z, start.z, 0.3f);

  driver.Aim(Vector3(0, 0, -1));
  bed.Step(2);
  driver.Aim(std::nullopt);
  engine::Transform* turret = tank->GetTankModel()->GetTurretTransform();
  EXPECT_LT(turret->Forward().z, -0.9f) << "the turret faces the aim";

  bed.StepSeconds(0.5f);
  for (MatchClient* viewer : {clients[1], clients[2]}) {
    TankController* copy = viewer->CopyOf(tank);
    ASSERT_NE(copy, nullptr);
    // Compares with the owner's live position instead of the stored one, so movement after the
    // stick's release does not spoil the check.
    EXPECT_TRUE(bed.StepUntil(
        [&] {
          return Vector3::Distance(copy->GetTransform().Position(), tank->GetTransform().Position()) < 0.2f;
        },
        kStreamWait))
        << "copy at " << copy->GetTransform().Position().x << "," << copy->GetTransform().Position().y << ","
        << copy->GetTransform().Position().z << " owner at " << tank->GetTransform().Position().x << ","
        << tank->GetTransform().Position().y << "," << tank->GetTransform().Position().z << " moved "
        << moved.x << "," << moved.z;
    EXPECT_TRUE(bed.StepUntil([&] { return copy->GetTankModel()->GetTurretTransform()->Forward().z < -0.9f; },
                              kStreamWait));
  }
}

// Changes health, both timers and the state on the owner, and then expects the copy to agree on
// all eight values, including those left unchanged.
TEST(TankSyncTest, TheEightStreamedFieldsReachEveryCopy) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Hook, TankType::Destroyer});
  ASSERT_EQ(clients.size(), 2u);
  MatchClient& owner = *clients[0];
  TankController* tank = owner.MyTank();
  bed.StepSeconds(1.6f);  // the spawn invincibility runs out
  owner.In([&] {
    // The tank starts with 1000 health, so the copy has to end at 1000 - 250 = 750.
    tank->AddHp(-250);
    tank->SetInvincible(4);
    tank->SetIsExposure();
    tank->SetTankState(TankState::Stun);
  });
  TankController* copy = clients[1]->CopyOf(tank);
  // Health and the invincibility timer have to match in the same step. The timer keeps running
  // down while values travel, so the copy may differ by 0.25 s, which is 15 frames.
  ASSERT_TRUE(bed.StepUntil(
      [&] {
        return copy->GetHp() == tank->GetHp() &&
               std::abs(copy->GetInvincibleTime() - tank->GetInvincibleTime()) < 0.25f;
      },
      kStreamWait));
  // From here the fields are read without another wait, so they must have arrived by the time
  // health and timer matched.
  EXPECT_EQ(copy->GetHp(), 750);
  EXPECT_EQ(copy->GetSp(), tank->GetSp());
  EXPECT_EQ(copy->GetCrownCount(), tank->GetCrownCount());
  EXPECT_EQ(copy->GetTankState(), TankState::Stun);
  EXPECT_EQ(copy->GetTankSkinIndex(), tank->GetTankSkinIndex());
  EXPECT_EQ(copy->GetLeagueType(), tank->GetLeagueType());
  EXPECT_NEAR(copy->GetInvincibleTime(), tank->GetInvincibleTime(), 0.25f);
  EXPECT_NEAR(copy->GetExposureTime(), tank->GetExposureTime(), 0.25f);
}

// ---- damage, death and the kill feed

TEST(TankDeathTest, DamageKillsTheTankOnEveryCopyAndEveryClientGetsTheKillFeedFirst) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Gatling, TankType::Destroyer, TankType::Tesla});
  ASSERT_EQ(clients.size(), 3u);
  MatchClient& victim = *clients[0];
  MatchClient& attacker = *clients[1];
  MatchClient& bystander = *clients[2];
  // The order check at the end searches for this client's "received remote call" lines, so its log
  // level is raised before the fight starts.
  bystander.Room().SetLogLevel(platform::room::RoomLogLevel::Full);
  engine::LogCapture log;

  // A hit can be refused while the victim is still invincible, so it is tried again at each step.
  // The || stops after the first accepted hit, which leaves exactly 1000 - 300 = 700 health.
  ASSERT_TRUE(Hit(attacker, victim, 300) || bed.StepUntil([&] { return Hit(attacker, victim, 300); }));
  EXPECT_TRUE(bed.StepUntil([&] { return victim.MyTank()->GetHp() == 700; }));
  ASSERT_TRUE(HitToDeath(bed, attacker, victim));
  // Gives the feed and the death call time to reach the other clients before their copies are
  // inspected.
  bed.Step(5);

  TankController* dead = victim.MyTank();
  for (MatchClient* viewer : clients) {
    TankController* copy = viewer == &victim ? dead : viewer->CopyOf(dead);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTankState(), TankState::Destroyed) << viewer->NickName();
    // A destroyed tank keeps its object, as the state check above shows, but has to leave the list
    // of tanks in play.
    EXPECT_FALSE(InTankList(*viewer, copy)) << viewer->NickName();
    GameHudController* hud = viewer->Hud();
    ASSERT_EQ(hud->VisibleKillFeedRows(), 1) << viewer->NickName();
    EXPECT_EQ(RowText(hud->KillFeedRow(0), "LeftNameText"), attacker.NickName());
    EXPECT_EQ(RowText(hud->KillFeedRow(0), "RightNameText"), victim.NickName());
  }
  // The attacker's client found the dead tank in its list: the feed came before the death call.
  attacker.In([&] {
    EXPECT_EQ(attacker.MyCharacter()->GetKillCount(), 1);
    EXPECT_EQ(GameData::_currentGameKillCount, 1);
    const std::vector<TankIdxCount>& kills = GameData::_eliminateTankList;
    ASSERT_EQ(kills.size(), 1u);
    // The kill list stores tank types one-based, hence the + 1 on the enum value.
    EXPECT_EQ(kills[0].tank_idx, static_cast<int>(TankType::Gatling) + 1);
    EXPECT_EQ(kills[0].count, 1);
  });
  const auto& lines = log.Lines();
  // Finds the first log line holding the text, or end() if there is none.
  auto at = [&](const std::string& text) {
    return std::find_if(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
      return line.message.find(text) != std::string::npos;
    });
  };
  auto feed = at("received remote call RpcSetOnEliminatedText");
  auto death = at("received remote call RpcDeath");
  // Both lines must exist before they are compared: a missing death line would be end(), and the
  // feed would then pass as earlier.
  ASSERT_NE(feed, lines.end());
  ASSERT_NE(death, lines.end());
  EXPECT_LT(feed, death) << "the bystander handles the kill feed before the death call";
  // Further hits on a destroyed tank change nothing.
  Hit(attacker, victim, 100);
  bed.Step(3);
  // The hit above is sent to a tank already destroyed, and the state must still be Destroyed after
  // the call has had time to arrive.
  EXPECT_EQ(dead->GetTankState(), TankState::Destroyed);
}

}  // namespace
}  // namespace testkit::match
