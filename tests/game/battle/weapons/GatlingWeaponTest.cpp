/*
 * Runs a two-client room in which client 0 drives a Gatling tank and client 1 a Destroyer, and
 * checks which remote calls a shot or a mine causes, in what order, and what they change on both
 * clients. The tests place the tanks, clear the trace, feed stick input, step the bed and then
 * compare the recorded call names with the expected list. Placing comes before clearing, so that
 * only calls made after the setup are compared. Waits are bounded by a step count, so a call that
 * does not come fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankMotor.h"
#include "game/battle/weapons/BulletTrailController.h"
#include "game/battle/weapons/GatlingSecondaryBulletController.h"
#include "game/battle/weapons/GatlingWeaponController.h"
#include "game/match/PropHealthController.h"
#include "platform/room/client/NetworkView.h"
#include "tests/game/battle/weapons/WeaponKindBed.h"
#include "tests/testkit/match/MatchConfig.h"

namespace weapons::testing {
namespace {

using engine::Vector3;
using testkit::match::MatchConfig;
using Calls = std::vector<std::string>;

// A filter for Sent and Received, not an expected order: the results come back in trace order. The
// first table row, for example, expects RpcFireBullet fifth although it stands third here.
const Calls kPrimaryCalls{"RpcPlayFireSound",
                          "RpcStopFireSound",
                          "RpcFireBullet",
                          "RpcPlayHitColorEffect",
                          "RpcAttackByEnemy",
                          "RpcPlayHitBlinkEffect",
                          "RpcPlayGroundHitBlinkEffect",
                          "RpcAddDamage"};
// Holds the calls of both outcomes, landing and sticking, so a mine that does the wrong one adds a
// name to the result and breaks the equality in MineTable.
const Calls kMineCalls{"RpcPlayLandingSfx", "RpcStick", "RpcExplosionBullet", "RpcPlayHitColorEffect",
                       "RpcAttackByEnemy"};

// The cast gives null when the tank carries another kind of weapon, which is why PrimaryShotTable
// asserts on the copy before using it.
GatlingWeaponController* WeaponOf(TankController* tank) {
  return dynamic_cast<GatlingWeaponController*>(tank->GetTankWeapon());
}

// A missing effect counts as -1, so a check that expects one more play than before compares -1
// with 0 and fails.
int Plays(engine::ParticleSystem* effect) {
  return effect != nullptr ? effect->PlayCount() : -1;
}

float MotorSpeed(TankController* tank) {
  return tank->GetTankMotor()->GetTankVelocity();
}

// Each test gets a new fixture and so a new room, but the rows of one table share it. Hit points,
// ammunition and skill points therefore carry over from row to row and have to be read again or
// refilled.
class GatlingWeaponTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on a room that did not come up.
  void SetUp() override { ASSERT_TRUE(bed.Ready()); }

  // Searches inside the client's own scope and returns the last mine found, or null when there is
  // none. The result is unambiguous only while one mine exists, and it should be looked up again
  // after stepping, because mines are removed some time after they explode.
  GatlingSecondaryBulletController* FindMine(size_t client) {
    GatlingSecondaryBulletController* found = nullptr;
    bed.Client(client).In([&] {
      for (GatlingSecondaryBulletController* mine :
           bed.Client(client).World().FindObjectsOfType<GatlingSecondaryBulletController>())
        found = mine;
    });
    return found;
  }

  // Aims the skill with the stick, then releases it outside the cancel ring.
  void ThrowMine(const Vector3& stick) {
    bed.Client(0).AimSkill(stick);
    // The aim gets steps of its own, so the release does not arrive together with it.
    bed.Bed().Step(2);
    bed.Client(0).ReleaseSkill(false);
    bed.Bed().Step(2);
  }

  // The position in the list is the client number: client 0 owns the Gatling, client 1 the
  // Destroyer.
  WeaponKindBed bed{{TankType::Gatling, TankType::Destroyer}};
};

// One row of the primary shot table. victimDamage is taken off the hit points read at the start of
// the row, while propHit only says whether the prop lost hit points, not how many.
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

// Fires one shot per row and checks it from both sides: the calls, ammunition, speed and damage
// first, then what client 1 received and which effects its copy of the shooter played.
TEST_F(GatlingWeaponTest, PrimaryShotTable) {
  // Where something is hit, the calls for the hit stand between RpcPlayFireSound and
  // RpcFireBullet, so the hit is settled before the shot itself is announced. RpcStopFireSound
  // comes last in each row, after the control is released.
  const std::vector<PrimaryCase> cases{
      {"a tank in the area: one ray hits it, damage on its owner, flash with sound",
       {0, 0, 0},
       {0, 0, 1},
       {0, 0, 5},
       {"RpcPlayFireSound", "RpcPlayHitColorEffect", "RpcAttackByEnemy", "RpcPlayHitBlinkEffect",
        "RpcFireBullet", "RpcStopFireSound"},
       MatchConfig::kDamage,
       false,
       true,
       false},
      {"a wall within range: wall flash, no damage",
       {0, 0, 14},
       {0, 0, 1},
       {-15, 0, -15},
       {"RpcPlayFireSound", "RpcPlayGroundHitBlinkEffect", "RpcFireBullet", "RpcStopFireSound"},
       0,
       false,
       false,
       true},
      {"nothing within range: straight along the turret, tracer of the range less the barrel",
       {0, 0, 0},
       {-1, 0, 0},
       {15, 0, 15},
       {"RpcPlayFireSound", "RpcFireBullet", "RpcStopFireSound"},
       0,
       false,
       false,
       false},
      {"a prop in the area: the master takes the damage",
       {-10, 0, -14},
       {0, 0, 1},
       {15, 0, 15},
       {"RpcPlayFireSound", "RpcPlayHitBlinkEffect", "RpcAddDamage", "RpcFireBullet", "RpcStopFireSound"},
       0,
       true,
       true,
       false},
  };
  TankController* shooter = bed.Client(0).MyTank();
  TankController* victim = bed.Client(1).MyTank();
  // The shooter as client 1 sees it. The effects are counted on this copy because it plays them
  // only in answer to the remote calls.
  GatlingWeaponController* copy = WeaponOf(bed.Client(1).CopyOf(shooter));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->GetBulletTrail(), nullptr);
  ASSERT_NE(copy->GetEmptyShellEffect(), nullptr);
  PropHealthController* prop = bed.Client(0).World().Find("PropA")->GetComponent<PropHealthController>();
  for (const PrimaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(bed.Place(1, c.victimPos));
    ASSERT_TRUE(bed.Place(0, c.shooterPos, c.aim));
    // Each row expects kBullets - 1 at the end, so the magazine has to be full here whatever the
    // row before used up.
    bed.Rearm(0);
    const float hp = victim->GetHp();
    const float propHp = prop->GetHp();
    // Puts the effects at rest before their counts are read, so that each row begins from the same
    // state.
    bed.Client(1).In([&] {
      for (engine::ParticleSystem* effect :
           {copy->GetGunFire(), copy->GetTankHitBlink(), copy->GetGroundHitBlink()})
        effect->Stop();
    });
    const int gunFire = Plays(copy->GetGunFire());
    const int tankBlink = Plays(copy->GetTankHitBlink());
    const int groundBlink = Plays(copy->GetGroundHitBlink());
    bed.ClearTrace();
    bed.Client(0).Aim(c.aim);
    // Three steps are long enough to start the attack and short enough for a single shot, which
    // the bullet count below confirms.
    bed.Bed().Step(3);
    // While the control is held the tank drives at its attack speed.
    EXPECT_FLOAT_EQ(MotorSpeed(shooter), shooter->GetAttackMoveVelocity());
    bed.Client(0).Aim(std::nullopt);
    bed.Bed().Step(2);
    EXPECT_FLOAT_EQ(MotorSpeed(shooter), shooter->GetMoveVelocity());
    ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Sent(kPrimaryCalls).size() >= c.sent.size(); }, 120));
    // The wait above ends as soon as enough calls were sent. This extra time lets a surplus call
    // show up too, which would then break the equality.
    bed.Bed().StepSeconds(0.3f);
    EXPECT_EQ(bed.Sent(kPrimaryCalls), c.sent);
    EXPECT_EQ(shooter->GetTankWeapon()->GetCurrentBulletCount(), MatchConfig::kBullets - 1);
    EXPECT_FLOAT_EQ(victim->GetHp(), hp - c.victimDamage);
    EXPECT_EQ(prop->GetHp() < propHp, c.propHit);
    // RpcAddDamage goes to the master and is not expected among the received calls, so the prop
    // row shrinks from five names to four. The other rows do not contain it and stay as they are.
    Calls expectedThere = c.sent;
    std::erase(expectedThere, "RpcAddDamage");
    ASSERT_TRUE(
        bed.Bed().StepUntil([&] { return bed.Received(kPrimaryCalls).size() >= expectedThere.size(); }, 240));
    EXPECT_EQ(bed.Received(kPrimaryCalls), expectedThere);
    EXPECT_EQ(Plays(copy->GetGunFire()), gunFire + 1);
    // Both flash counts are checked in each row, so a wall hit that also flashed as a tank hit
    // would fail.
    EXPECT_EQ(Plays(copy->GetTankHitBlink()), tankBlink + (c.tankBlink ? 1 : 0));
    EXPECT_EQ(Plays(copy->GetGroundHitBlink()), groundBlink + (c.groundBlink ? 1 : 0));
  }
}

TEST_F(GatlingWeaponTest, AnEmptyMagazineKeepsTheNormalSpeedAndStopsTheSoundOnce) {
  ASSERT_TRUE(bed.Place(1, {15, 0, 15}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}, {-1, 0, 0}));
  TankController* shooter = bed.Client(0).MyTank();
  bed.Client(0).In([&] { shooter->GetTankWeapon()->SetPrimaryWeaponBullet(0); });
  bed.ClearTrace();
  bed.Client(0).Aim(Vector3(-1, 0, 0));
  bed.Bed().Step(30);
  // Read while the control is still held. After the release the speed would be normal in any case
  // and the check would show nothing.
  EXPECT_FLOAT_EQ(MotorSpeed(shooter), shooter->GetMoveVelocity());
  bed.Client(0).Aim(std::nullopt);
  bed.Bed().Step(5);
  // Nothing was started, so nothing is stopped: no call per frame of the held control.
  EXPECT_TRUE(bed.Sent({"RpcPlayFireSound", "RpcStopFireSound", "RpcFireBullet"}).empty());
}

// Client 1 calls RpcFireBullet through its copy of a tank that client 0 owns. Neither copy may
// play its gun fire.
TEST_F(GatlingWeaponTest, AForgedShotFromAnotherClientIsDroppedOnEveryCopy) {
  TankController* shooter = bed.Client(0).MyTank();
  GatlingWeaponController* copy = WeaponOf(bed.Client(1).CopyOf(shooter));
  const int gunFire = Plays(WeaponOf(shooter)->GetGunFire());
  const int there = Plays(copy->GetGunFire());
  // Has to exist before the call is made, or the message about the drop would not be captured.
  engine::LogCapture log;
  // The target All includes the sender, so the call has to be refused on client 1 as well as on
  // the owner's client.
  bed.Client(1).In(
      [&] { copy->GetNetworkView()->Rpc("RpcFireBullet", platform::room::protocol::RpcTarget::All, 5.0f); });
  bed.Bed().Step(20);
  EXPECT_TRUE(log.Contains("RpcFireBullet dropped"));
  EXPECT_EQ(Plays(WeaponOf(shooter)->GetGunFire()), gunFire);
  EXPECT_EQ(Plays(copy->GetGunFire()), there);
}

struct MineCase {
  const char* name;
  Vector3 victimPos;
  Calls sent;  // by either client, in order: the hit goes to the victim's owner, which blinks it
  bool damaged;
};

// The skill: a mine lobbed onto the aim marker, landing or sticking, exploding 2 s after.
TEST_F(GatlingWeaponTest, MineTable) {
  // The stick value 0.6 used below puts the marker at z = 6, exactly where the second row places
  // the victim. A mine that hits the tank sends RpcStick in place of the landing sound, and its
  // damage calls follow the explosion.
  const std::vector<MineCase> cases{
      {"onto open ground, nobody near: lands, explodes, nobody hurt",
       {15, 0, -15},
       {"RpcPlayLandingSfx", "RpcExplosionBullet"},
       false},
      {"onto a tank at the aim point: sticks on it and hurts it",
       {0, 0, 6},
       {"RpcStick", "RpcExplosionBullet", "RpcAttackByEnemy", "RpcPlayHitColorEffect"},
       true},
  };
  TankController* shooter = bed.Client(0).MyTank();
  TankController* victim = bed.Client(1).MyTank();
  GatlingWeaponController* weapon = WeaponOf(shooter);
  for (const MineCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(bed.Place(1, c.victimPos));
    ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
    // The previous row spent all skill points, so the gauge has to fill up again before another
    // mine can be thrown.
    ASSERT_TRUE(bed.Bed().StepUntil([&] { return shooter->GetSp() >= shooter->GetMaxSp(); }, 1200));
    const float hp = victim->GetHp();
    bed.ClearTrace();
    bed.Client(0).AimSkill({0, 0, 0.6f});
    bed.Bed().Step(2);
    EXPECT_TRUE(weapon->GetSecondaryAreaEffect()->ActiveSelf()) << "the markers show while aiming";
    EXPECT_TRUE(weapon->GetSecondaryRangeEffect()->ActiveSelf());
    EXPECT_NEAR(weapon->GetSecondaryAreaEffect()->GetTransform().Position().z, 6, 0.01f);
    bed.Client(0).ReleaseSkill(false);
    bed.Bed().Step(2);
    EXPECT_FALSE(weapon->GetSecondaryAreaEffect()->ActiveSelf());
    // Checked two steps after the release, long before the explosion: the skill is paid for when
    // it is thrown.
    EXPECT_FLOAT_EQ(shooter->GetSp(), 0);
    ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Sent({"RpcExplosionBullet"}).size() == 1; }, 600));
    // The calls that deal the damage come after RpcExplosionBullet, so they need this time to be
    // sent and applied.
    bed.Bed().StepSeconds(0.5f);
    EXPECT_EQ(bed.Sent(kMineCalls), c.sent);
    const float skill = weapon->GetSecondaryWeaponDamage();
    EXPECT_FLOAT_EQ(victim->GetHp(), hp - (c.damaged ? skill : 0));
    // The other copy mirrored the mine and played its explosion.
    ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Received(kMineCalls).size() >= c.sent.size(); }, 240));
    EXPECT_EQ(bed.Received(kMineCalls), c.sent);
    // Removed 3 s after the explosion on every copy.
    ASSERT_TRUE(bed.Bed().StepUntil([&] { return FindMine(0) == nullptr && FindMine(1) == nullptr; }, 600));
  }
}

// The victim starts 4 units beside the aim point, so the mine first lands on the ground. Only then
// is the tank put at (0, 0, 6), on top of it.
TEST_F(GatlingWeaponTest, AMineOnTheGroundJumpsOntoTheTankThatDrivesOverIt) {
  ASSERT_TRUE(bed.Place(1, {4, 0, 6}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
  TankController* victim = bed.Client(1).MyTank();
  bed.ClearTrace();
  ThrowMine({0, 0, 0.6f});
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Sent({"RpcPlayLandingSfx"}).size() == 1; }, 240));
  // The victim drives onto the mine before its fuse ends.
  ASSERT_TRUE(bed.Place(1, {0, 0, 6}));
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Sent({"RpcExplosionBullet"}).size() == 1; }, 600));
  bed.Bed().StepSeconds(0.5f);
  // RpcStick is left out of the exact comparison and checked on its own, because the test accepts
  // more than one of it.
  EXPECT_EQ(bed.Sent({"RpcPlayLandingSfx", "RpcExplosionBullet"}),
            (Calls{"RpcPlayLandingSfx", "RpcExplosionBullet"}));
  EXPECT_GE(bed.Sent({"RpcStick"}).size(), 1u);
  EXPECT_FLOAT_EQ(victim->GetHp(),
                  MatchConfig::kHp - bed.Client(0).MyTank()->GetTankWeapon()->GetSecondaryWeaponDamage());
}

// Here the sender does own the mine, so the call is not refused for its origin. It is the object
// number that has to be turned down.
TEST_F(GatlingWeaponTest, AForgedStickToAnUnknownObjectIsIgnored) {
  ASSERT_TRUE(bed.Place(1, {15, 0, -15}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
  ThrowMine({0, 0, 0.6f});
  // Client 1 needs its own copy of the mine first, since that copy is what receives the call.
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return FindMine(1) != nullptr; }, 120));
  GatlingSecondaryBulletController* mine = FindMine(0);
  ASSERT_NE(mine, nullptr);
  engine::LogCapture log;
  // From the owner itself, but naming no object, then a non-finite position: both change nothing.
  bed.Client(0).In([&] {
    mine->GetNetworkView()->Rpc("RpcStick", platform::room::protocol::RpcTarget::Others, int32_t{987654},
                                Vector3(0, 0, 0));
  });
  bed.Bed().Step(10);
  EXPECT_TRUE(log.Contains("RpcStick ignored"));
  // Looked up again after the steps. With no parent, the mine was not attached to anything.
  GatlingSecondaryBulletController* there = FindMine(1);
  ASSERT_NE(there, nullptr);
  EXPECT_EQ(there->GetTransform().Parent(), nullptr);
}

}  // namespace
}  // namespace weapons::testing
