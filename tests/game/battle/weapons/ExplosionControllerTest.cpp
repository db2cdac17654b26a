/*
 * Sets off an explosion among tanks and a prop and checks who loses health, how often and in whose
 * name. SetOnExplosion arms the blast with an attacker, a radius and a damage, and the hits come
 * in through its trigger sphere over the following frames. Every test therefore runs the world for
 * a while before it reads health.
 */
#include "game/battle/weapons/ExplosionController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/tank/TankController.h"
#include "game/match/PropHealthController.h"
#include "platform/room/client/NetworkView.h"
#include "tests/game/battle/weapons/WeaponTestWorld.h"

namespace weapons::testing {
namespace {

constexpr const char* kBlastTemplate = "Test/Blast";

// An explosion object at the origin, tanks around it (one with a second body collider) and a prop
// made of two tagged parts.
class ExplosionControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bed.RegisterTemplate(kBlastTemplate, [] {
      engine::GameObject* root = engine::GameObject::Create("Blast");
      root->AddComponent<platform::room::NetworkView>();
      auto* body = root->AddComponent<engine::Rigidbody>();
      body->SetKinematic(true);
      body->SetUseGravity(false);
      auto* sphere = root->AddComponent<engine::SphereCollider>();
      sphere->SetTrigger(true);
      // The sphere is off while the blast is idle; arming it has to switch it on, and it goes off
      // again afterwards.
      sphere->SetEnabled(false);
      root->AddComponent<ExplosionController>();
      return root;
    });
    attacker = bed.CreateTank(TankType::Missile, {0, 0, -20});
    // With the radius of 4 used below, the tanks at about 2 and 2.2 and the prop at 2.5 are
    // inside, while the tank at 9 and the attacker at 20 are outside.
    near = Enemy({2, 0, 0});
    twoColliders = Enemy({-2, 0, 1});
    auto* extra = twoColliders->GetGameObject().AddComponent<engine::BoxCollider>();
    // Raised above the body but on the same object, so the sphere can meet this tank twice in one
    // blast.
    extra->SetCenter({0, 1.5f, 0});
    far = Enemy({9, 0, 0});
    prop = bed.CreateProp({0, 0, 2.5f}, 500);
    engine::GameObject* part = engine::GameObject::Create("PropPart");
    // The part carries the prop's tag but no health of its own, so a hit on it has to be traced to
    // the parent prop and counted together with the parent's own collider.
    part->SetTag("PropTag");
    part->GetTransform().SetParent(&prop->GetTransform(), false);
    part->GetTransform().SetLocalPosition({0.8f, 0.5f, 0});
    part->AddComponent<engine::BoxCollider>();
    engine::GameObject* root = bed.Create(kBlastTemplate, {0, 0.5f, 0});
    ASSERT_NE(root, nullptr);
    blast = root->GetComponent<ExplosionController>();
    bed.Frames(2);
  }
  TankController* Enemy(const engine::Vector3& pos) {
    TankController* tank = bed.CreateTank(TankType::Gatling, pos);
    bed.MakeEnemy(*tank);
    return tank;
  }

  WeaponTestWorld bed;
  TankController* attacker = nullptr;
  TankController* near = nullptr;
  TankController* twoColliders = nullptr;
  TankController* far = nullptr;
  PropHealthController* prop = nullptr;
  ExplosionController* blast = nullptr;
  const float maxHp = WeaponTestWorld::kMaxHp;
};

TEST_F(ExplosionControllerTest, EachTankAndPropInsideIsHitOnceWithTheGivenDamage) {
  blast->SetOnExplosion(attacker, 4, 50);
  bed.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(near->GetHp(), maxHp - 50);
  EXPECT_FLOAT_EQ(twoColliders->GetHp(), maxHp - 50) << "two colliders, one hit";
  EXPECT_FLOAT_EQ(far->GetHp(), maxHp);
  EXPECT_FLOAT_EQ(prop->GetHp(), 450) << "two tagged parts, one hit";
  EXPECT_FLOAT_EQ(attacker->GetHp(), maxHp);
}

TEST_F(ExplosionControllerTest, ASecondStartWhileArmedIsRefusedAndTheSphereGoesOffAfterAFifthOfASecond) {
  engine::LogCapture log;
  blast->SetOnExplosion(attacker, 4, 50);
  // Had this call been accepted, the radius of 20 would reach the far tank and the damage would be
  // 500. The checks below show that neither value was taken.
  blast->SetOnExplosion(attacker, 20, 500);
  EXPECT_TRUE(log.Contains("isExplosion is true"));
  EXPECT_FLOAT_EQ(blast->GetAttackPoint(), 50);
  bed.RunSeconds(0.25f);
  EXPECT_FALSE(blast->GetIsExplosion());
  EXPECT_FALSE(blast->GetComponent<engine::SphereCollider>()->IsEnabled());
  EXPECT_FLOAT_EQ(near->GetHp(), maxHp - 50);
  EXPECT_FLOAT_EQ(far->GetHp(), maxHp);

  // Armed again, it hits again, once.
  blast->SetOnExplosion(attacker, 4, 30);
  bed.RunSeconds(0.5f);
  // 50 from the first blast and 30 from this one: the tanks already hit are remembered for one
  // blast, not for the next.
  EXPECT_FLOAT_EQ(near->GetHp(), maxHp - 80);
}

TEST_F(ExplosionControllerTest, WithoutATankItStillHitsInTheExplodingObjectsOwnersName) {
  engine::LogCapture log;
  blast->SetOnExplosion(nullptr, 4, 50);
  // The missing attacker is logged but does not stop the blast.
  EXPECT_TRUE(log.Contains("My Tank is Null"));
  bed.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(near->GetHp(), maxHp - 50);
  // With no tank to name, the hit is credited to the local player, who created the blast object.
  EXPECT_EQ(near->GetLastAttacker(), bed.Room().LocalPlayer());
}

}  // namespace
}  // namespace weapons::testing
