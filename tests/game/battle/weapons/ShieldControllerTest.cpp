/*
 * Tests a shield on the client that owns it: how it absorbs damage, when it goes down, and how it
 * covers the Mammoth that carries it. It goes down either when its hit points reach zero or when
 * its time runs out. The damage it absorbs is also added up in a static total in GameData, which
 * several tests expect to start at 0.
 */
#include "game/battle/weapons/ShieldController.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/MammothWeaponController.h"
#include "game/battle/weapons/WeaponHit.h"
#include "game/data/GameData.h"
#include "platform/room/client/NetworkView.h"
#include "tests/game/battle/weapons/WeaponTestWorld.h"

namespace weapons::testing {
namespace {

constexpr const char* kShieldTemplate = "Test/Shield";

// Builds the shield from a template, as a networked object with a tagged trigger collider, and
// hands it to each test switched off.
class ShieldControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bed.RegisterTemplate(kShieldTemplate, [] {
      engine::GameObject* root = engine::GameObject::Create("Shield");
      root->SetTag("ShieldTag");
      auto* view = root->AddComponent<platform::room::NetworkView>();
      root->AddComponent<engine::BoxCollider>()->SetTrigger(true);
      // Registers the shield with its view, so the view handles the component's state along with
      // the object.
      view->Observe(*root->AddComponent<ShieldController>());
      return root;
    });
    engine::GameObject* root = bed.Create(kShieldTemplate, {0, 0, 0});
    ASSERT_NE(root, nullptr);
    shield = root->GetComponent<ShieldController>();
    bed.Frame();
    // Sets a known starting point, so a shield that is up in a test was raised by that test.
    shield->DisableShield();
  }

  WeaponTestWorld bed;
  ShieldController* shield = nullptr;
};

// 500 less 200 leaves 300, and a hit of exactly 300 leaves 0, which already counts as down. The
// total stays at 500 after the last hit, since a shield that is down absorbs nothing.
TEST_F(ShieldControllerTest, HitsAbsorbedByTheOwnerUntilExactlyZeroTakeTheShieldDown) {
  EXPECT_EQ(shield->GetGameObject().GetLayer(), engine::Layers::ShieldOnlyEnemyBullet) << "the owner's copy";
  engine::LogCapture log;
  shield->SetOnShield(500, 3);
  EXPECT_TRUE(shield->GetIsOn());
  shield->AttackByEnemy(200);
  EXPECT_TRUE(log.Contains("Shield Damage : 200"));
  EXPECT_FLOAT_EQ(shield->GetShieldHp(), 300);
  EXPECT_TRUE(shield->GetIsOn());
  shield->AttackByEnemy(300);
  EXPECT_FLOAT_EQ(shield->GetShieldHp(), 0);
  EXPECT_FALSE(shield->GetIsOn());
  EXPECT_FLOAT_EQ(GameData::_currentGameShieldDamage, 500);

  // A downed shield takes no more hits.
  shield->AttackByEnemy(100);
  EXPECT_FLOAT_EQ(shield->GetShieldHp(), 0);
  EXPECT_FLOAT_EQ(GameData::_currentGameShieldDamage, 500);
}

// Subtracting -50 would raise the shield to 550, and a NaN would spoil both its hit points and the
// static total.
TEST_F(ShieldControllerTest, NonFiniteAndNegativeDamageChangesNothing) {
  shield->SetOnShield(500, 3);
  for (float damage :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -50.0f}) {
    shield->AttackByEnemy(damage);
  }
  EXPECT_FLOAT_EQ(shield->GetShieldHp(), 500);
  EXPECT_TRUE(shield->GetIsOn());
  EXPECT_FLOAT_EQ(GameData::_currentGameShieldDamage, 0);
}

// Raising again has to cancel the first timer, which would otherwise end the shield at 3 s. The
// check at 4 s lies past that moment, and the new time runs out at 5 s.
TEST_F(ShieldControllerTest, TheShieldEndsAfterItsDurationAndARaiseRunsItsFullNewDuration) {
  shield->SetOnShield(500, 3);
  bed.RunSeconds(2);
  shield->SetOnShield(500, 3);
  bed.RunSeconds(2);
  EXPECT_TRUE(shield->GetIsOn()) << "4 s after the first raise, 2 s after the second";
  bed.RunSeconds(1.1f);
  EXPECT_FALSE(shield->GetIsOn());
}

TEST_F(ShieldControllerTest, AShieldHitByTagAbsorbsTheDamageAndAMammothBehindItRefusesHits) {
  TankController* mammoth = bed.CreateTank(TankType::Mammoth, {0, 0, 0});
  TankController* attacker = bed.CreateTank(TankType::Destroyer, {0, 0, -6});
  auto* weapon = dynamic_cast<MammothWeaponController*>(mammoth->GetTankWeapon());
  ASSERT_NE(weapon, nullptr);
  // The weapon has to know its shield, because the tank refuses hits according to whether that
  // shield is up.
  weapon->SetShield(shield);
  bed.Frames(2);
  shield->SetOnShield(500, 3);

  auto* collider = shield->GetGameObject().GetComponent<engine::Collider>();
  // The hit is dealt through the collider and reported as a shield hit, taking 120 from 500.
  EXPECT_EQ(WeaponHit::HitCollider(*collider, 120, attacker, attacker->GetOwner()), WeaponHit::Kind::Shield);
  EXPECT_FLOAT_EQ(shield->GetShieldHp(), 380);
  // The result tells whether the tank took the hit. With the shield up it is false and nothing is
  // lost; once the shield is down the same call returns true and costs 120.
  EXPECT_FALSE(mammoth->AttackByEnemy(120, attacker->GetOwner()));
  EXPECT_FLOAT_EQ(mammoth->GetHp(), WeaponTestWorld::kMaxHp);

  shield->DisableShield();
  EXPECT_TRUE(mammoth->AttackByEnemy(120, attacker->GetOwner()));
  EXPECT_FLOAT_EQ(mammoth->GetHp(), WeaponTestWorld::kMaxHp - 120);
}

}  // namespace
}  // namespace weapons::testing
