/*
 * Fires a Destroyer's fan-shaped shot at tanks and props standing in and around its attack area
 * and checks whose health drops. Targets are placed first, then the weapon fires, and health is
 * read some frames later, because the hits are not complete when FireWeapon returns.
 */
#include "game/battle/weapons/FanWeaponController.h"

#include <gtest/gtest.h>

#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/MammothWeaponController.h"
#include "game/battle/weapons/ShieldController.h"
#include "game/match/PropHealthController.h"
#include "tests/game/battle/weapons/WeaponTestWorld.h"

namespace weapons::testing {
namespace {

// A fan-shot weapon on the Destroyer row at the origin facing +z (range 8, opening 60 degrees) and
// tanks and props around it.
class FanWeaponControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shooter = bed.CreateTank(TankType::Destroyer, {0, 0, 0});
    ASSERT_NE(shooter, nullptr);
    weapon = shooter->GetTankWeapon();
    ASSERT_NE(weapon, nullptr);
  }
  // Switched to the enemy side, since a new tank belongs to the local player's team.
  TankController* Enemy(TankType type, const engine::Vector3& pos) {
    TankController* tank = bed.CreateTank(type, pos);
    bed.MakeEnemy(*tank);
    return tank;
  }
  void Shoot() {
    // Gives tanks and props that were just placed time to enter the world before the area looks
    // for them.
    bed.Frames(2);
    weapon->FireWeapon();
    weapon->FireEnd();
    bed.Frames(3);
  }

  WeaponTestWorld bed;
  TankController* shooter = nullptr;
  TankWeaponController* weapon = nullptr;
  const float maxHp = WeaponTestWorld::kMaxHp;
  const float damage = WeaponTestWorld::kDamage;  // the Destroyer's row
};

TEST_F(FanWeaponControllerTest, AShotHitsEveryTankAndPropInsideTheAreaOnce) {
  TankController* ahead = Enemy(TankType::Gatling, {0, 0, 5});
  TankController* behind = Enemy(TankType::Gatling, {0, 0, -5});
  // At a distance of about 7.3 it is within range, so it is the angle alone that leaves it out:
  // the area reaches 30 degrees to each side.
  TankController* aside = Enemy(TankType::Gatling, {7, 0, 2});    // 74 degrees off the facing
  TankController* beyond = Enemy(TankType::Gatling, {0, 0, 12});  // past the range
  PropHealthController* prop = bed.CreateProp({-2, 0, 3}, 500);
  ASSERT_NE(prop, nullptr);

  Shoot();
  EXPECT_FLOAT_EQ(ahead->GetHp(), maxHp - damage);
  EXPECT_FLOAT_EQ(behind->GetHp(), maxHp);
  EXPECT_FLOAT_EQ(aside->GetHp(), maxHp);
  EXPECT_FLOAT_EQ(beyond->GetHp(), maxHp);
  EXPECT_FLOAT_EQ(prop->GetHp(), 500 - damage);
  EXPECT_FLOAT_EQ(shooter->GetHp(), maxHp) << "never itself";

  // The next shot collects again what still stands inside.
  bed.RunSeconds(0.5f);
  Shoot();
  // Exactly two shots' worth, so a target is counted once per shot and not dropped for having been
  // hit before.
  EXPECT_FLOAT_EQ(ahead->GetHp(), maxHp - 2 * damage);
  EXPECT_FLOAT_EQ(prop->GetHp(), 500 - 2 * damage);
}

TEST_F(FanWeaponControllerTest, RefusedHitsChangeNothingAndAGoneTargetIsSkipped) {
  TankController* invincible = Enemy(TankType::Gatling, {0, 0, 4});
  TankController* shielded = Enemy(TankType::Mammoth, {2, 0, 6});
  TankController* leaving = Enemy(TankType::Gatling, {-2, 0, 6});
  // Lasts longer than the test, so the protection cannot run out before the hit arrives.
  invincible->SetInvincible(5);
  auto* mammoth = dynamic_cast<MammothWeaponController*>(shielded->GetTankWeapon());
  ASSERT_NE(mammoth, nullptr);
  engine::GameObject* shieldObject = bed.World().CreateGameObject("Shield");
  auto* shield = shieldObject->AddComponent<ShieldController>();
  mammoth->SetShield(shield);
  // Makes sure the shield is up; otherwise the check of the Mammoth's health would not be about
  // the shield.
  EXPECT_TRUE(mammoth->GetIsOnShield());

  bed.Frames(2);
  weapon->FireWeapon();
  bed.Frame();
  // Destroyed one frame after the shot, when the weapon may already have collected it. The
  // remaining frames must run through without touching the gone tank.
  bed.World().Destroy(&leaving->GetGameObject());
  bed.Frames(3);
  EXPECT_FLOAT_EQ(invincible->GetHp(), maxHp);
  EXPECT_FLOAT_EQ(shielded->GetHp(), maxHp);
}

}  // namespace
}  // namespace weapons::testing
