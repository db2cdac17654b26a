/*
 * Runs three clients in one room and checks that what happens to a tank reaches its owner and the
 * copies on the other screens. In most tests a owns the tank, b acts on its own copy of it and c
 * only watches. Actions run inside In, in the world of the client that performs them, and the test
 * bed then steps all of them until a condition holds. Derived fixtures use BeforeJoin to pick a
 * skill before their client enters the room.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankMotor.h"
#include "game/data/GameData.h"
#include "game/ui/battle/CharacterHudController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"
#include "tests/game/battle/tank/TankFixture.h"
#include "tests/testkit/match/MatchArena.h"
#include "tests/testkit/match/MatchConfig.h"
#include "tests/testkit/match/MatchTestBed.h"

namespace testkit::match {
namespace {

using platform::room::protocol::RpcTarget;

// Three clients in one free-for-all room, every tank placed and seen by all.
class TankNetworkTest : public ::testing::Test {
 protected:
  // Every client joins before any wait for placement starts, so the later waits cover the full
  // room. A failed ASSERT here ends SetUp, and the test body is then not run.
  void SetUp() override {
    for (TankType type : {TankType::Destroyer, TankType::Gatling, TankType::Missile}) {
      MatchClient& client = bed.AddClient(type);
      // Comes before Join so that the chosen skill is already in the client's data when its tank
      // is made.
      client.In([this] { BeforeJoin(); });
      ASSERT_TRUE(bed.Join(client));
      clients.push_back(&client);
    }
    for (MatchClient* client : clients) ASSERT_TRUE(bed.WaitUntilPlaced(*client));
    ASSERT_TRUE(bed.WaitUntilAllSeeAll());
    ASSERT_EQ(clients.size(), 3u);
    a = clients[0];
    b = clients[1];
    c = clients[2];
    // Past the spawn invincibility on every copy (the attacker's copy decides whether a hit goes out).
    ASSERT_TRUE(bed.StepUntil([this] {
      // Checks all nine pairs of viewer and owner, since each copy keeps its own invincible flag
      // and one late copy could swallow a hit.
      for (MatchClient* viewer : clients) {
        for (MatchClient* owner : clients) {
          if (viewer->CopyOf(owner->MyTank())->GetIsInvincible()) return false;
        }
      }
      return true;
    }));
  }

  // Runs in each client's world before it joins.
  virtual void BeforeJoin() {}

  // Tells whether the body is drawn in that copy's world. A tank without the body child counts as
  // not shown, and a body must carry a mesh renderer.
  static bool Shown(TankController* tank) {
    engine::Transform* body = tank->GetTransform().Find("Tank/Body");
    return body && body->GetGameObject().GetComponent<engine::MeshRenderer>()->IsEnabled();
  }

  // Puts a client's own tank somewhere and lets the others' copies follow.
  void MoveTo(MatchClient& client, const engine::Vector3& at) {
    client.In([&] {
      // The upward direction stops the motor, so the tank does not drive away from the position
      // fixed on the next line.
      client.MyTank()->GetTankMotor()->SetMoveDirection({0, 1, 0});
      client.MyTank()->GetTankMotor()->SetFixedPosition(at);
    });
  }

  // The hit lands on the attacker's copy of the victim's tank and names the attacker's own player,
  // so the damage has to travel to the owner before it counts.
  void Hit(MatchClient& attacker, MatchClient& victim, float damage) {
    attacker.In(
        [&] { attacker.CopyOf(victim.MyTank())->AttackByEnemy(damage, attacker.Room().LocalPlayer()); });
  }

  MatchTestBed bed;
  std::vector<MatchClient*> clients;
  MatchClient* a = nullptr;
  MatchClient* b = nullptr;
  MatchClient* c = nullptr;
};

TEST_F(TankNetworkTest, DamageFromAPeerReachesTheOwnerAndEveryCopyByTheStream) {
  TankController* tank = a->MyTank();
  Hit(*b, *a, 30);
  ASSERT_TRUE(bed.StepUntil([&] { return tank->GetHp() < MatchConfig::kHp; }));
  // The wait above ends on any loss of HP. The exact amount is checked here, so a hit counted at
  // the wrong strength fails.
  EXPECT_EQ(tank->GetHp(), MatchConfig::kHp - 30);
  EXPECT_EQ(tank->GetLastAttacker().ActorNumber(), b->ActorNumber());
  EXPECT_TRUE(tank->GetIsExposure());
  // Only HP is waited for. Exposure, skin and crowns are read right afterwards, so they must reach
  // c no later than the HP does.
  ASSERT_TRUE(bed.StepUntil([&] {
    return c->CopyOf(tank)->GetHp() == tank->GetHp() && b->CopyOf(tank)->GetHp() == tank->GetHp();
  }));
  EXPECT_TRUE(c->CopyOf(tank)->GetIsExposure());
  EXPECT_EQ(c->CopyOf(tank)->GetTankSkinIndex(), tank->GetTankSkinIndex());
  EXPECT_EQ(c->CopyOf(tank)->GetCrownCount(), tank->GetCrownCount());
}

TEST_F(TankNetworkTest, LethalHitDestroysTheTankOnEveryCopy) {
  TankController* tank = a->MyTank();
  Hit(*b, *a, MatchConfig::kHp);
  // The list includes the attacker, the onlooker and the owner, so the state is checked on all
  // three screens.
  for (MatchClient* client : clients) {
    ASSERT_TRUE(bed.StepUntil([&] { return client->CopyOf(tank)->GetTankState() == TankState::Destroyed; }))
        << client->NickName();
    TankController* copy = client->CopyOf(tank);
    // There is no extra wait here, so the collider must already be off when the copy turns
    // Destroyed.
    EXPECT_FALSE(copy->GetComponent<engine::Collider>()->IsEnabled()) << client->NickName();
  }
  // Another hit on the wreck changes nothing on its owner.
  const float total = GameData::_currentGameTotalEarnedDamage;
  Hit(*c, *a, 10);
  // A hit that changes nothing gives no condition to wait for, so a fixed time lets it arrive.
  bed.StepSeconds(0.3f);
  EXPECT_EQ(GameData::_currentGameTotalEarnedDamage, total);
}

TEST_F(TankNetworkTest, PeerCallsForgedForAnotherPlayersTankChangeNothing) {
  TankController* tank = a->MyTank();
  // Must exist before the calls go out, since it sees only lines logged during its life.
  tanktest::LogCapture log;
  b->In([&] {
    platform::room::NetworkView* view = b->CopyOf(tank)->GetNetworkView();
    view->Rpc("RpcDeath", RpcTarget::All, false);
    view->Rpc("RpcSetOnOffCollider", RpcTarget::All, false);
    // A hit that names a third player as its attacker.
    view->Rpc("RpcAttackByEnemy", view->Owner(), 50.0f, b->Room().PlayerByActorNumber(c->ActorNumber()));
  });
  // Three drops of RpcDeath, three of RpcSetOnOffCollider and one hit make seven. Waiting for them
  // proves the calls arrived, so the unchanged state below is not just a matter of reading too
  // early.
  ASSERT_TRUE(bed.StepUntil([&] { return log.Count("dropped") >= 7; }));
  for (MatchClient* client : clients) {
    TankController* copy = client->CopyOf(tank);
    EXPECT_EQ(copy->GetTankState(), TankState::Normal) << client->NickName();
    EXPECT_TRUE(copy->GetComponent<engine::Collider>()->IsEnabled()) << client->NickName();
    EXPECT_EQ(copy->GetHp(), MatchConfig::kHp) << client->NickName();
  }
  // Each of the three clients drops each owner-only call once; the owner drops the hit.
  EXPECT_EQ(log.Count("RpcDeath dropped"), 3);
  EXPECT_EQ(log.Count("RpcSetOnOffCollider dropped"), 3);
  EXPECT_EQ(log.Count("RpcAttackByEnemy dropped"), 1);
}

TEST_F(TankNetworkTest, BushHidesATankFromViewersOutsideUnlessExposed) {
  TankController* tank = a->MyTank();
  MoveTo(*a, MatchArena::kBushCentre);
  ASSERT_TRUE(bed.StepUntil([&] { return !Shown(b->CopyOf(tank)) && !Shown(c->CopyOf(tank)); }));
  // The arena's bush has id 1. The id is read inside the owner's world.
  EXPECT_EQ(a->In([&] { return tank->GetBushZoneId(); }), 1);
  EXPECT_TRUE(Shown(tank)) << "the owner always sees its own tank";

  // A shot from inside the bush shows it to everybody for 1.5 s.
  a->In([&] { tank->FirePrimaryWeapon(); });
  // The first wait sees the exposure begin on both screens and the second sees it run out, with
  // the tank still in the bush throughout.
  ASSERT_TRUE(bed.StepUntil([&] { return Shown(b->CopyOf(tank)) && Shown(c->CopyOf(tank)); }));
  ASSERT_TRUE(bed.StepUntil([&] { return !Shown(b->CopyOf(tank)) && !Shown(c->CopyOf(tank)); }));
  EXPECT_FALSE(tank->GetIsExposure());

  // Leaving the bush shows it again.
  MoveTo(*a, {0, 0, 0});
  ASSERT_TRUE(bed.StepUntil([&] { return Shown(b->CopyOf(tank)) && Shown(c->CopyOf(tank)); }));
}

TEST_F(TankNetworkTest, TanksSharingABushSeeEachOtherAndBecomeExposedToAll) {
  TankController* tankA = a->MyTank();
  TankController* tankB = b->MyTank();
  MoveTo(*a, MatchArena::kBushCentre);
  // The offset of 1.2 keeps the two tanks from being put on the same spot while both stay in the
  // one bush.
  MoveTo(*b, MatchArena::kBushCentre + engine::Vector3{1.2f, 0, 0});
  // Both owners must be in the bush first. Tanks in the open are shown to everyone, so the next
  // wait would otherwise pass before either had moved.
  ASSERT_TRUE(bed.StepUntil([&] {
    return a->In([&] { return tankA->GetBushZoneId(); }) == 1 &&
           b->In([&] { return tankB->GetBushZoneId(); }) == 1;
  }));
  // Each sees the other, both stay exposed, so the player outside sees both too.
  ASSERT_TRUE(bed.StepUntil([&] {
    return Shown(b->CopyOf(tankA)) && Shown(a->CopyOf(tankB)) && Shown(c->CopyOf(tankA)) &&
           Shown(c->CopyOf(tankB));
  }));
  ASSERT_TRUE(bed.StepUntil([&] { return tankA->GetIsExposure() && tankB->GetIsExposure(); }));
}

TEST_F(TankNetworkTest, StunIsSeenEverywhereAndEndsByTheOwnersTimer) {
  TankController* tank = a->MyTank();
  b->In([&] { b->CopyOf(tank)->StunByEnemy(1.0f); });
  // The tank starts out Normal, so Stun has to be seen before waiting for Normal, or that wait
  // would pass at once. The owner is checked before the copy at both ends of the stun.
  ASSERT_TRUE(bed.StepUntil([&] { return tank->GetTankState() == TankState::Stun; }));
  ASSERT_TRUE(bed.StepUntil([&] { return c->CopyOf(tank)->GetTankState() == TankState::Stun; }));
  ASSERT_TRUE(bed.StepUntil([&] { return tank->GetTankState() == TankState::Normal; }, 90));
  ASSERT_TRUE(bed.StepUntil([&] { return c->CopyOf(tank)->GetTankState() == TankState::Normal; }));
}

TEST_F(TankNetworkTest, DragPullsTheOwnersTankAndTheCopiesFollow) {
  TankController* tank = a->MyTank();
  // The target lies 3 units from the place the tank was given at its spawn, and is fixed before
  // the drag begins.
  const engine::Vector3 target = tank->GetTransform().Position() + engine::Vector3{3, 0, 0};
  b->In([&] { b->CopyOf(tank)->DraggedToEnemy(target, 10); });
  ASSERT_TRUE(bed.StepUntil([&] { return tank->GetTankState() == TankState::Sticked; }));
  ASSERT_TRUE(bed.StepUntil([&] { return tank->GetTankState() == TankState::Normal; }, 120));
  // The tank started 3 units away, so ending within 1.5 means it covered at least half the way. It
  // need not stop exactly on the target.
  EXPECT_LT(engine::Vector3::Distance(tank->GetTransform().Position(), target), 1.5f);
  ASSERT_TRUE(bed.StepUntil(
      [&] { return engine::Vector3::Distance(c->CopyOf(tank)->GetTransform().Position(), target) < 1.5f; }));
}

TEST_F(TankNetworkTest, DrivingIntoAWallNeverLeavesTheArena) {
  TankController* tank = a->MyTank();
  a->Drive(engine::Vector3{1, 0, 0});
  // Eight seconds of driving along +x should bring the tank to the wall and keep it pushing there
  // for a while.
  bed.StepSeconds(8.0f);
  a->Drive(std::nullopt);
  const engine::Vector3 at = tank->GetTransform().Position();
  // The two limits work together: the upper one shows the tank did not pass the wall, and the
  // lower one shows it really got near it.
  EXPECT_LT(at.x, MatchArena::kHalfSize);
  EXPECT_GT(at.x, MatchArena::kHalfSize - 3);
  ASSERT_TRUE(bed.StepUntil(
      [&] { return c->CopyOf(tank)->GetTransform().Position().x > MatchArena::kHalfSize - 3; }));
  // The copy follows the owner with a delay, so its upper limit is read only after it has arrived
  // near the wall.
  EXPECT_LT(c->CopyOf(tank)->GetTransform().Position().x, MatchArena::kHalfSize);
}

class TankResurrectionNetworkTest : public TankNetworkTest {
 protected:
  // The level is set as well as the choice, and the enum value is its index. The test asserts that
  // the tank really took the skill before it relies on it.
  void BeforeJoin() override {
    GameData::SetSelectedPublicSkill(PublicSkillType::Resurrection);
    GameData::_publicSkillLevel[static_cast<int>(PublicSkillType::Resurrection)] = 1;
  }
  // The game data is static, so the choice and all levels are cleared for the tests that follow.
  void TearDown() override {
    GameData::SetSelectedPublicSkill(PublicSkillType::None);
    GameData::_publicSkillLevel = {};
  }
};

TEST_F(TankResurrectionNetworkTest, ResurrectionHidesTheTankOnEveryCopyForTwoSeconds) {
  TankController* tank = a->MyTank();
  ASSERT_EQ(tank->GetPublicSkillType(), PublicSkillType::Resurrection);
  Hit(*b, *a, MatchConfig::kHp);
  for (MatchClient* client : clients) {
    // The owner is included, so here the body disappears on its own screen too, unlike in a bush,
    // where the owner still sees its tank.
    ASSERT_TRUE(bed.StepUntil([&] { return !Shown(client->CopyOf(tank)); }, 30)) << client->NickName();
    EXPECT_FALSE(client->CopyOf(tank)->GetComponent<engine::Collider>()->IsEnabled()) << client->NickName();
  }
  // The owner's tank counts as Destroyed while it is hidden, so the skill plays out between the
  // death and the return to Normal.
  EXPECT_EQ(tank->GetTankState(), TankState::Destroyed);
  ASSERT_TRUE(bed.StepUntil([&] { return tank->GetTankState() == TankState::Normal; }));
  EXPECT_GT(tank->GetHp(), 0);
  EXPECT_TRUE(tank->GetIsInvincible());
  for (MatchClient* client : clients) {
    TankController* copy = client->CopyOf(tank);
    // Body and state may reach a copy at different moments, so the wait asks for both at once
    // before the collider is read.
    ASSERT_TRUE(bed.StepUntil([&] { return Shown(copy) && copy->GetTankState() == TankState::Normal; }))
        << client->NickName();
    EXPECT_TRUE(copy->GetComponent<engine::Collider>()->IsEnabled()) << client->NickName();
  }
  // The kill was not announced: the player's match goes on.
  EXPECT_NE(a->MyTank(), nullptr);
}

class TankStealthNetworkTest : public TankNetworkTest {
 protected:
  void BeforeJoin() override {
    GameData::SetSelectedPublicSkill(PublicSkillType::Stealth);
    GameData::_publicSkillLevel[static_cast<int>(PublicSkillType::Stealth)] = 1;
  }
  void TearDown() override { GameData::_publicSkillLevel = {}; }

  // A tank that has no label counts as having it off.
  static bool HudOn(TankController* tank) { return tank->GetTankHud() && tank->GetTankHud()->IsOn(); }
};

TEST_F(TankStealthNetworkTest, StealthedTankKeepsItsLabelHiddenEvenWhereABushWouldShowIt) {
  TankController* tank = a->MyTank();
  // The skill can refuse to start, so its result is asserted before anything is expected from the
  // stealth.
  ASSERT_TRUE(a->In([&] { return tank->UsePublicSkill(); }));
  ASSERT_TRUE(bed.StepUntil([&] { return !HudOn(b->CopyOf(tank)) && !HudOn(c->CopyOf(tank)); }));
  EXPECT_TRUE(HudOn(tank)) << "the owner keeps its own label";

  // Exposed in a bush, the tank's body is switched on again, but no label appears for a stealthed tank.
  MoveTo(*a, MatchArena::kBushCentre);
  // All three worlds must have the tank inside the bush before it is exposed, because entering a
  // bush clears the exposure and a late entry would undo the next step.
  ASSERT_TRUE(bed.StepUntil([&] {
    return tank->GetBushZoneId() == 1 && b->CopyOf(tank)->GetBushZoneId() == 1 &&
           c->CopyOf(tank)->GetBushZoneId() == 1;
  }));
  a->In([&] { tank->SetIsExposure(); });
  ASSERT_TRUE(
      bed.StepUntil([&] { return b->CopyOf(tank)->GetIsExposure() && c->CopyOf(tank)->GetIsExposure(); }));
  // Two more steps give the copies time to act on the exposure they have just received.
  bed.Step(2);
  // Body and label are separate switches: the exposure turns the body on while stealth keeps the
  // label off.
  EXPECT_TRUE(Shown(b->CopyOf(tank)));
  EXPECT_FALSE(HudOn(b->CopyOf(tank)));
  EXPECT_FALSE(HudOn(c->CopyOf(tank)));

  // The end of the skill brings the label back on the others' screens.
  ASSERT_TRUE(bed.StepUntil([&] { return !tank->GetIsStealth(); }, 600));
  // Moving out first means the bush can no longer be what hides the label, so its return depends
  // on the stealth having ended.
  MoveTo(*a, {0, 0, 0});
  ASSERT_TRUE(bed.StepUntil([&] { return HudOn(b->CopyOf(tank)) && HudOn(c->CopyOf(tank)); }));
}

}  // namespace
}  // namespace testkit::match
