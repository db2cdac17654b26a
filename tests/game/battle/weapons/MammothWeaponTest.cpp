/*
 * Checks a Mammoth on client 0 against a Destroyer on client 1: the primary weapon, which fires
 * two shells at once, and the skill, which raises a shield. Shots are compared by their ordered
 * remote calls, ammunition and damage. The shield is followed on the owner's weapon and on client
 * 1's copy of it, from raising through a hit to its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/MammothWeaponController.h"
#include "game/battle/weapons/ShieldController.h"
#include "tests/game/battle/weapons/WeaponKindBed.h"
#include "tests/testkit/match/MatchConfig.h"

namespace weapons::testing {
namespace {

using engine::Vector3;
using testkit::match::MatchConfig;
using Calls = std::vector<std::string>;

// Also lists the shield call and the hit sound, which no row expects, so either of them turning up
// in a primary shot fails the comparison.
const Calls kCalls{"RpcFireBullet",         "RpcPlayHitColorEffect",    "RpcAttackByEnemy",
                   "RpcPlayHitBlinkEffect", "RpcSetOnIndivisualShield", "RpcPlayHitSfx"};

MammothWeaponController* WeaponOf(TankController* tank) {
  return dynamic_cast<MammothWeaponController*>(tank->GetTankWeapon());
}

class MammothWeaponTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(bed.Ready()); }
  // Holds the aim for three steps and lets go, which makes one shot. It returns before the calls
  // have settled, so callers must keep stepping until they see the result.
  void Shoot(size_t client, const Vector3& aim) {
    bed.Client(client).Aim(aim);
    bed.Bed().Step(3);
    bed.Client(client).Aim(std::nullopt);
  }
  WeaponKindBed bed{{TankType::Mammoth, TankType::Destroyer}};
};

TEST_F(MammothWeaponTest, PrimaryShotTable) {
  struct Case {
    const char* name;
    Vector3 shooterPos;
    Vector3 victimPos;
    Calls sent;
    float damage;
  };
  // One RpcFireBullet covers both shells, while the calls for a hit appear once per shell. A tank
  // therefore loses 2 * kDamage and gets two flashes, and a wall gets two flashes only.
  const std::vector<Case> cases{
      {"a tank: two shells, each dealing the full damage, each with its flash",
       {0, 0, 0},
       {0, 0, 5},
       {"RpcFireBullet", "RpcPlayHitColorEffect", "RpcAttackByEnemy", "RpcPlayHitBlinkEffect",
        "RpcPlayHitColorEffect", "RpcAttackByEnemy", "RpcPlayHitBlinkEffect"},
       2 * MatchConfig::kDamage},
      {"a wall: two flashes with sound beside the same point",
       {0, 0, 14},
       {-15, 0, -15},
       {"RpcFireBullet", "RpcPlayHitBlinkEffect", "RpcPlayHitBlinkEffect"},
       0},
  };
  TankController* shooter = bed.Client(0).MyTank();
  TankController* victim = bed.Client(1).MyTank();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(bed.Place(1, c.victimPos));
    ASSERT_TRUE(bed.Place(0, c.shooterPos));
    // Both rows expect a full magazine less two, so it is refilled before each shot.
    bed.Rearm(0);
    const float hp = victim->GetHp();
    bed.ClearTrace();
    Shoot(0, {0, 0, 1});
    ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Sent(kCalls).size() >= c.sent.size(); }, 120));
    bed.Bed().StepSeconds(0.5f);
    EXPECT_EQ(bed.Sent(kCalls), c.sent);
    EXPECT_EQ(shooter->GetTankWeapon()->GetCurrentBulletCount(), MatchConfig::kBullets - 2) << "two a shot";
    EXPECT_FLOAT_EQ(victim->GetHp(), hp - c.damage);
  }
}

// The tanks face each other along z, the Mammoth at 5 and the Destroyer at 0, so the raised shield
// stands in the path of the Destroyer's ray.
TEST_F(MammothWeaponTest, TheShieldTakesTheHitsOnEveryCopyForThreeSecondsWhileTheTankKeepsDriving) {
  ASSERT_TRUE(bed.Place(0, {0, 0, 5}, {0, 0, -1}));
  ASSERT_TRUE(bed.Place(1, {0, 0, 0}));
  TankController* mammoth = bed.Client(0).MyTank();
  MammothWeaponController* weapon = WeaponOf(mammoth);
  MammothWeaponController* copy = WeaponOf(bed.Client(1).CopyOf(mammoth));
  bed.ClearTrace();
  bed.Client(0).AimSkill({0, 0, -1});
  bed.Bed().Step(2);
  bed.Client(0).ReleaseSkill(false);
  // The raise reaches client 1 later than the owner, so the test waits until both report it before
  // anything is fired.
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return weapon->GetIsOnShield() && copy->GetIsOnShield(); }, 60));
  EXPECT_EQ(mammoth->GetTankState(), TankState::Normal) << "the skill does not hold the tank";
  // The skill's damage value serves as the shield's starting hit points.
  EXPECT_FLOAT_EQ(weapon->GetShield()->GetShieldHp(), weapon->GetSecondaryWeaponDamage());
  EXPECT_FLOAT_EQ(mammoth->GetSp(), 0);

  // The Destroyer's ray meets the shield: the shield loses hit points, the tank none.
  Shoot(1, {0, 0, 1});
  ASSERT_TRUE(bed.Bed().StepUntil(
      [&] { return weapon->GetShield()->GetShieldHp() < weapon->GetSecondaryWeaponDamage(); }, 120));
  // Exactly one hit of kDamage is missing from the shield, and the tank behind it still has all
  // its hit points.
  EXPECT_FLOAT_EQ(weapon->GetShield()->GetShieldHp(),
                  weapon->GetSecondaryWeaponDamage() - MatchConfig::kDamage);
  EXPECT_FLOAT_EQ(mammoth->GetHp(), MatchConfig::kHp);
  // Gone after 3 s on every copy.
  EXPECT_TRUE(bed.Bed().StepUntil([&] { return !weapon->GetIsOnShield() && !copy->GetIsOnShield(); }, 240));
}

}  // namespace
}  // namespace weapons::testing
