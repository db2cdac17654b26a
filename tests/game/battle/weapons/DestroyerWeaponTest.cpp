/*
 * Runs a match of two clients in which client 0 owns a Destroyer and client 1 a Gatling, each also
 * holding a copy of the other's tank. A test places the tanks, clears the call trace, fires
 * through client 0's input and steps until the expected remote calls have gone out. It then
 * compares the calls with the health on the owner's side and, in the shot table, with the effects
 * played by client 1's copy of the shooter. The later tests cover a lost target, a shot sent by
 * the wrong client, and the skill with its wind-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/DestroyerSecondaryBulletController.h"
#include "game/battle/weapons/DestroyerWeaponController.h"
#include "game/match/PropHealthController.h"
#include "tests/game/battle/weapons/WeaponKindBed.h"
#include "tests/testkit/match/MatchConfig.h"

namespace weapons::testing {
namespace {

using engine::Vector3;
using testkit::match::MatchConfig;
using Calls = std::vector<std::string>;

// Picks the calls of a primary shot out of the trace. Calls that a case must not send belong here
// too, since one missing from this list would go unnoticed.
const Calls kPrimaryCalls{"RpcFireBullet",         "RpcPlayHitColorEffect",       "RpcAttackByEnemy",
                          "RpcPlayHitBlinkEffect", "RpcPlayGroundHitBlinkEffect", "RpcAddDamage"};

// Null if the tank carries another kind of weapon.
DestroyerWeaponController* WeaponOf(TankController* tank) {
  return dynamic_cast<DestroyerWeaponController*>(tank->GetTankWeapon());
}

// A missing effect gives -1, so it cannot be mistaken for one that has not played yet.
int Plays(engine::ParticleSystem* effect) {
  return effect != nullptr ? effect->PlayCount() : -1;
}

class DestroyerWeaponTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on a ready
  // match.
  void SetUp() override { ASSERT_TRUE(bed.Ready()); }

  // One shot from the fire control along `aim`.
  void Shoot(const Vector3& aim) {
    bed.Client(0).Aim(aim);
    bed.Bed().Step(3);
    // Letting go of the aim ends the firing; holding it on could let a second shot follow and
    // upset the bullet count.
    bed.Client(0).Aim(std::nullopt);
  }

  // The position in the list is the client's index, so Client(0) drives the Destroyer.
  WeaponKindBed bed{{TankType::Destroyer, TankType::Gatling}};
};

struct PrimaryCase {
  const char* name;
  Vector3 shooterPos;
  Vector3 aim;
  Vector3 victimPos;
  Calls sent;  // by the shooter's client, in order
  float victimDamage;
  bool propHit;
  bool tankBlink;    // the other copy flashes on a tank, shield or prop
  bool groundBlink;  // the other copy flashes on a wall
};

TEST_F(DestroyerWeaponTest, PrimaryShotTable) {
  const std::vector<PrimaryCase> cases{
      {"a tank in the area: aimed at, hit on arrival, damage on its owner",
       {0, 0, 0},
       {0, 0, 1},
       {0, 0, 5},
       {"RpcFireBullet", "RpcPlayHitColorEffect", "RpcAttackByEnemy", "RpcPlayHitBlinkEffect"},
       MatchConfig::kDamage,
       false,
       true,
       false},
      {"a wall within range: the shell flies to the wall point, then the wall flash",
       {0, 0, 14},
       {0, 0, 1},
       {-15, 0, -15},
       {"RpcFireBullet", "RpcPlayGroundHitBlinkEffect"},
       0,
       false,
       false,
       true},
      {"nothing within range: the shell flies to the end of the range, no hit call",
       {0, 0, 0},
       {-1, 0, 0},
       {15, 0, 15},
       {"RpcFireBullet"},
       0,
       false,
       false,
       false},
      {"a prop in the area: aimed at, the master takes the damage",
       {-10, 0, -14},
       {0, 0, 1},
       {15, 0, 15},
       {"RpcFireBullet", "RpcPlayHitBlinkEffect", "RpcAddDamage"},
       0,
       true,
       true,
       false},
  };
  TankController* shooter = bed.Client(0).MyTank();
  TankController* victim = bed.Client(1).MyTank();
  // This object lives in client 1's world, so code that acts on it runs inside that client's In().
  DestroyerWeaponController* copy = WeaponOf(bed.Client(1).CopyOf(shooter));
  ASSERT_NE(copy, nullptr);
  PropHealthController* prop = bed.Client(0).World().Find("PropA")->GetComponent<PropHealthController>();
  for (const PrimaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(bed.Place(1, c.victimPos));
    ASSERT_TRUE(bed.Place(0, c.shooterPos, c.aim));
    // The cases share one match, so the bullets spent by the case before are given back. Health is
    // not reset, which is why it is read anew below and compared as a difference.
    bed.Rearm(0);
    const float hp = victim->GetHp();
    const float propHp = prop->GetHp();
    // Stopped, so that each play of this shot counts.
    bed.Client(1).In([&] {
      for (engine::ParticleSystem* effect :
           {copy->GetGunFire(), copy->GetTankHitBlink(), copy->GetGroundHitBlink()})
        effect->Stop();
    });
    const int gunFire = Plays(copy->GetGunFire());
    const int tankBlink = Plays(copy->GetTankHitBlink());
    const int groundBlink = Plays(copy->GetGroundHitBlink());
    // Cleared last, so that nothing sent during placing and rearming counts as part of the shot.
    bed.ClearTrace();
    Shoot(c.aim);
    ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Sent(kPrimaryCalls).size() >= c.sent.size(); }, 120));
    // StepUntil stops as soon as enough calls are there. The extra half second lets a surplus call
    // or a late hit show up in the exact comparisons below.
    bed.Bed().StepSeconds(0.5f);
    EXPECT_EQ(bed.Sent(kPrimaryCalls), c.sent);
    EXPECT_EQ(shooter->GetTankWeapon()->GetCurrentBulletCount(), MatchConfig::kBullets - 1);
    EXPECT_FLOAT_EQ(victim->GetHp(), hp - c.victimDamage);
    EXPECT_EQ(prop->GetHp() < propHp, c.propHit);
    // The other copy draws what the owner's calls tell it, in the owner's order.
    Calls expectedThere = c.sent;
    std::erase(expectedThere, "RpcAddDamage");  // the master's own call stays on the master
    // Calls reach the other client later than they are sent, so arrival gets its own wait.
    ASSERT_TRUE(
        bed.Bed().StepUntil([&] { return bed.Received(kPrimaryCalls).size() >= expectedThere.size(); }, 240));
    EXPECT_EQ(bed.Received(kPrimaryCalls), expectedThere);
    EXPECT_EQ(Plays(copy->GetGunFire()), gunFire + 1);
    EXPECT_EQ(Plays(copy->GetTankHitBlink()), tankBlink + (c.tankBlink ? 1 : 0));
    EXPECT_EQ(Plays(copy->GetGroundHitBlink()), groundBlink + (c.groundBlink ? 1 : 0));
  }
}

TEST_F(DestroyerWeaponTest, ATargetGoneDuringTheFlightEndsTheShellWithoutDamageOrFlash) {
  // Far out but still in range, which gives the shell a flight long enough for the target to
  // vanish in the middle of it.
  ASSERT_TRUE(bed.Place(1, {0, 0, 7.5f}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
  bed.Rearm(0);
  TankController* shooter = bed.Client(0).MyTank();
  TankController* target = bed.Client(0).CopyOf(bed.Client(1).MyTank());
  bed.ClearTrace();
  Shoot({0, 0, 1});
  // The fire call shows that the shell is on its way; destroying the target earlier would test
  // aiming at nothing instead.
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Sent({"RpcFireBullet"}).size() == 1; }, 30));
  // The shooter's copy of the target goes (its owner left) while the shell is on its way.
  bed.Client(0).In([&] { engine::Destroy(&target->GetGameObject()); });
  bed.Bed().StepSeconds(1.0f);
  EXPECT_EQ(bed.Sent(kPrimaryCalls), Calls{"RpcFireBullet"});
  // Just client 0's copy was destroyed. The real tank lives on at client 1 and must keep its full
  // health.
  EXPECT_FLOAT_EQ(bed.Client(1).MyTank()->GetHp(), MatchConfig::kHp);
  EXPECT_EQ(shooter->GetTankState(), TankState::Normal);
}

TEST_F(DestroyerWeaponTest, AForgedShotFromAnotherClientIsDroppedOnEveryCopy) {
  TankController* shooter = bed.Client(0).MyTank();
  DestroyerWeaponController* copy = WeaponOf(bed.Client(1).CopyOf(shooter));
  const int gunFire = Plays(WeaponOf(shooter)->GetGunFire());
  const int there = Plays(copy->GetGunFire());
  // The capture has to exist before the call goes out, or the message about the dropped call would
  // be missed.
  engine::LogCapture log;
  // Client 1 calls through its copy of a tank that client 0 owns. The target All addresses both
  // clients, so the effect is checked on both sides.
  bed.Client(1).In([&] {
    copy->GetNetworkView()->Rpc("RpcFireBullet", platform::room::protocol::RpcTarget::All, int32_t{-2},
                                Vector3(0, 1, 5));
  });
  bed.Bed().Step(20);
  EXPECT_TRUE(log.Contains("RpcFireBullet dropped"));
  EXPECT_EQ(Plays(WeaponOf(shooter)->GetGunFire()), gunFire);
  EXPECT_EQ(Plays(copy->GetGunFire()), there);
}

// The skill: wind-up standing still, then a piercing shell through a prop and a tank to the wall.
TEST_F(DestroyerWeaponTest, SkillShellPiercesEachPropAndTankOnceAndStopsAtTheWall) {
  // Serves both as the filter and as the expected order: gun fire, damage to the prop, the two
  // calls for the tank behind it, then the explosion at the wall. One entry for each hit also
  // shows that nothing is hit twice.
  const Calls calls{"RpcPlaySecondaryGunFireEffect", "RpcAddDamage", "RpcPlayHitColorEffect",
                    "RpcAttackByEnemy", "RpcExplosionBullet"};
  ASSERT_TRUE(bed.Place(1, {10, 0, -5}));
  ASSERT_TRUE(bed.Place(0, {10, 0, -14}));
  TankController* shooter = bed.Client(0).MyTank();
  TankController* victim = bed.Client(1).MyTank();
  PropHealthController* prop = bed.Client(0).World().Find("PropB")->GetComponent<PropHealthController>();
  const float propHp = prop->GetHp();
  // The test starts from full skill points, because the release below has to take them down to 0.
  ASSERT_FLOAT_EQ(shooter->GetSp(), shooter->GetMaxSp());
  bed.ClearTrace();
  bed.Client(0).AimSkill({0, 0, 1});
  bed.Bed().Step(2);
  EXPECT_TRUE(WeaponOf(shooter)->GetSecondaryGuide()->ActiveSelf()) << "the guide shows while aiming";
  bed.Client(0).ReleaseSkill(false);
  bed.Bed().Step(2);
  EXPECT_FALSE(WeaponOf(shooter)->GetSecondaryGuide()->ActiveSelf());
  EXPECT_EQ(shooter->GetTankState(), TankState::Channeling);
  EXPECT_FLOAT_EQ(shooter->GetSp(), 0);
  bed.Bed().StepSeconds(0.4f);
  EXPECT_EQ(shooter->GetTankState(), TankState::Channeling) << "still winding up";
  // Nothing may go out before the wind-up ends; even the gun fire call waits for it.
  EXPECT_TRUE(bed.Sent(calls).empty());
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return shooter->GetTankState() == TankState::Normal; }, 30));
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Sent({"RpcExplosionBullet"}).size() == 1; }, 240));
  bed.Bed().StepSeconds(0.5f);
  EXPECT_EQ(bed.Sent(calls), calls);
  EXPECT_FLOAT_EQ(victim->GetHp(), MatchConfig::kHp - shooter->GetTankWeapon()->GetSecondaryWeaponDamage());
  EXPECT_LT(prop->GetHp(), propHp);
  // Skill points fill again by one a second.
  EXPECT_TRUE(bed.Bed().StepUntil([&] { return shooter->GetSp() >= 2; }, 200));
  // The points come back bit by bit, not in one jump.
  EXPECT_LT(shooter->GetSp(), shooter->GetMaxSp());
}

TEST_F(DestroyerWeaponTest, AStunDuringTheWindUpCancelsTheShellAndKeepsTheStun) {
  ASSERT_TRUE(bed.Place(1, {0, 0, 5}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
  TankController* shooter = bed.Client(0).MyTank();
  bed.ClearTrace();
  bed.Client(0).AimSkill({0, 0, 1});
  bed.Bed().Step(2);
  bed.Client(0).ReleaseSkill(false);
  bed.Bed().Step(2);
  ASSERT_EQ(shooter->GetTankState(), TankState::Channeling);
  TankController* copy = bed.Client(1).CopyOf(shooter);
  // The stun starts on client 1's copy and has to travel to the owner, hence the wait for the
  // state to change.
  bed.Client(1).In([&] { copy->StunByEnemy(2.0f); });
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return shooter->GetTankState() == TankState::Stun; }, 20));
  // The 2 s stun is still running after this time, so a wind-up that finished in between would
  // show as a changed state or a gun fire call.
  bed.Bed().StepSeconds(0.8f);
  EXPECT_EQ(shooter->GetTankState(), TankState::Stun);
  EXPECT_TRUE(bed.Sent({"RpcPlaySecondaryGunFireEffect"}).empty());
  EXPECT_FLOAT_EQ(bed.Client(1).MyTank()->GetHp(), MatchConfig::kHp);
  EXPECT_LT(shooter->GetSp(), shooter->GetMaxSp()) << "the charge is spent";
}

}  // namespace
}  // namespace weapons::testing
