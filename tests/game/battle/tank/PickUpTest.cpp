/*
 * Checks the pickups lying in the arena: what each kind credits, that it is credited once, and
 * when it disappears. Most tests instantiate a pickup template on or near a tank and run a few
 * physics steps, so that the contact itself triggers the credit. Others call the CrownController
 * or the tank's network calls directly to reach cases that a contact would not produce. The
 * results are read from the tank, from the static counters in GameData and from the effect objects
 * left in the world. The last test uses the same contact handling for a wall that ends a drag.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/TankController.h"
#include "game/data/GameData.h"
#include "game/match/CrownController.h"
#include "game/templates/PickUpTemplates.h"
#include "platform/room/client/NetworkView.h"
#include "tests/game/battle/tank/SkillBed.h"

namespace {

using engine::Vector3;

// Returns a handle and not a pointer because the pickup is destroyed during the test; the handle
// can still be asked whether its object is alive.
engine::Handle<engine::GameObject> Drop(SkillBed& bed, std::string_view pickup, const Vector3& position) {
  return engine::Handle<engine::GameObject>(bed.World().Templates().Instantiate(pickup, position));
}

// Objects already marked for destruction may still be in the list, so they are left out.
int Count(SkillBed& bed, const char* name) {
  int count = 0;
  for (const auto& object : bed.World().Objects()) {
    if (object->GetName() == name && !object->IsDestroying()) ++count;
  }
  return count;
}

TEST(PickUpTest, EachKindCreditsTheOwnersTankOnceAndGoes) {
  struct Case {
    std::string_view pickup;
    // The crowns figure is the tank's own count, while the other three are counters in GameData. A
    // big crown adds 7 to the tank but counts as one big crown and as no earned crown.
    int crowns, earned, big, gold;
    float hp;            // after starting at 500
    const char* effect;  // made on touch; null for the tank's own effects
  };
  const Case cases[] = {
      {PickUpTemplates::kCrown, 1, 1, 0, 0, 500, "CrownGetEffect"},
      {PickUpTemplates::kBigCrown, 7, 0, 1, 0, 500, "BigCrownGetEffect"},
      {PickUpTemplates::kMediKit, 0, 0, 0, 0, 500 + 0.3f * SkillBed::kMaxHp, nullptr},
      {PickUpTemplates::kHealingOrb, 0, 0, 0, 0, 500 + 0.1f * SkillBed::kMaxHp, nullptr},
      {PickUpTemplates::kGold, 0, 0, 0, 1, 500, "CoinGetEffect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pickup));
    SkillBed bed;
    TankController* tank = bed.SpawnTank(PublicSkillType::None, {});
    // With 500 of 1000 HP neither heal reaches the maximum: the medikit gives 300 for 800, the orb
    // 100 for 600.
    tank->AddHp(-500);
    // Dropped right at the tank's place, so the contact comes within the few steps that follow.
    engine::Handle<engine::GameObject> pickup = Drop(bed, c.pickup, {0, 0.5f, 0});
    bed.StepPhysics(3);

    EXPECT_FALSE(pickup.IsAlive());
    EXPECT_EQ(tank->GetCrownCount(), c.crowns);
    EXPECT_EQ(static_cast<int>(GameData::_currentGameEarnedCrownCount), c.earned);
    EXPECT_EQ(static_cast<int>(GameData::_currentGameBigCrownCount), c.big);
    EXPECT_EQ(static_cast<int>(GameData::_currentGameGoldCount), c.gold);
    EXPECT_FLOAT_EQ(tank->GetHp(), c.hp);
    if (c.effect != nullptr) {
      EXPECT_EQ(Count(bed, c.effect), 1);
    }
  }
}

TEST(PickUpTest, TheHealEffectsOfTheTankPlayWithTheirSound) {
  SkillBed bed;
  TankController* tank = bed.SpawnTank(PublicSkillType::None, {});
  engine::Transform* orb = nullptr;
  // This effect belongs to the tank from its spawn, so the test watches it go from idle to playing
  // and does not look for a new object. The tank is at full HP, so the effect does not depend on
  // there being anything to heal.
  for (engine::Transform* child : tank->GetTransform().Children()) {
    if (child->GetGameObject().GetName() == "HealOrbGetEffect") orb = child;
  }
  ASSERT_NE(orb, nullptr);
  auto* effect = orb->GetGameObject().GetComponent<engine::ParticleSystem>();
  EXPECT_FALSE(effect->IsPlaying());
  Drop(bed, PickUpTemplates::kHealingOrb, {0, 0.5f, 0});
  bed.StepPhysics(3);
  EXPECT_TRUE(effect->IsPlaying());
}

// Two tanks reach one crown in the same physics step: the first contact takes it, the second finds it gone.
TEST(PickUpTest, TwoTanksTouchingOneCrownInTheSameStepAreCreditedOnce) {
  for (std::string_view kind : {PickUpTemplates::kCrown, PickUpTemplates::kGold, PickUpTemplates::kMediKit}) {
    SCOPED_TRACE(std::string(kind));
    SkillBed bed;
    // The tanks stand at equal distances on both sides of the pickup, so both touch it.
    TankController* left = bed.SpawnTank(PublicSkillType::None, {-1, 0, 0});
    TankController* right = bed.SpawnTank(PublicSkillType::None, {1, 0, 0});
    left->AddHp(-500);
    right->AddHp(-500);
    engine::Handle<engine::GameObject> crown = Drop(bed, kind, {0, 0.5f, 0});
    bed.StepPhysics(3);

    EXPECT_FALSE(crown.IsAlive());
    if (kind == PickUpTemplates::kCrown) {
      // Which of the two gets the credit is left open; only the sum is fixed.
      EXPECT_EQ(left->GetCrownCount() + right->GetCrownCount(), 1);
      EXPECT_EQ(static_cast<int>(GameData::_currentGameEarnedCrownCount), 1);
      EXPECT_EQ(Count(bed, "CrownGetEffect"), 1);
    } else if (kind == PickUpTemplates::kGold) {
      EXPECT_EQ(static_cast<int>(GameData::_currentGameGoldCount), 1);
    } else {
      // Both tanks have 500 HP, so one medikit makes 1300 in all; a double credit would make 1600.
      EXPECT_FLOAT_EQ(left->GetHp() + right->GetHp(), 1000 + 0.3f * SkillBed::kMaxHp);
    }
  }
}

TEST(PickUpTest, ACrownTakenOnceCannotBeTakenAgainOnThisClient) {
  SkillBed bed;
  engine::GameObject* crown = bed.World().Templates().Instantiate(PickUpTemplates::kCrown, {20, 0.5f, 0});
  auto* controller = crown->GetComponent<CrownController>();
  EXPECT_EQ(controller->GetCrownCount(), 1);
  // The first claim succeeds and every later one has to fail, which is what keeps two contacts in
  // one step from both being credited.
  EXPECT_TRUE(controller->TryConsume());
  EXPECT_FALSE(controller->TryConsume());
  controller->DisableCrown();
  bed.Step();
  EXPECT_EQ(bed.World().Find("Crown"), nullptr);
}

TEST(PickUpTest, AThrownPickupGoesAfterItsLifeOutsideTheTutorialOnly) {
  // Step 0 is the tutorial case here, in which the pickup stays; with step 1 it has to be gone.
  for (int tutorialStep : {1, 0}) {
    SCOPED_TRACE(tutorialStep);
    SkillBed bed;
    GameData::_tutorialStep = tutorialStep;
    engine::GameObject* gold = bed.World().Templates().Instantiate(PickUpTemplates::kGold, {20, 1, 0});
    // The handle outlives the object, so it can be read after the pickup's life has ended.
    engine::Handle<engine::GameObject> alive(gold);
    gold->GetComponent<CrownController>()->Pop({2, 1.5f, 0});
    bed.StepPhysics(2);
    EXPECT_GT(gold->GetTransform().Position().x, 20.0f) << "thrown";
    // Just past the life of a thrown pickup, counted from the Pop.
    bed.StepSeconds(6.1f);
    EXPECT_EQ(alive.IsAlive(), tutorialStep == 0);
  }
}

TEST(PickUpTest, TheOwnersCreditCallsTakeOnlyCrownValuesAndFiniteHeals) {
  SkillBed bed;
  TankController* tank = bed.SpawnTank(PublicSkillType::None, {});
  tank->AddHp(-500);
  platform::room::NetworkView* view = tank->GetNetworkView();
  // The calls go straight to the owner, past any contact. Of the counts tried here only 7, the
  // value of a big crown, is credited.
  for (int count : {0, 2, -7, 1000}) view->Rpc("RpcProcessGetCrown", tank->GetOwner(), int32_t{count});
  EXPECT_EQ(tank->GetCrownCount(), 0);
  view->Rpc("RpcProcessGetCrown", tank->GetOwner(), int32_t{7});
  EXPECT_EQ(tank->GetCrownCount(), 7);
  // NaN compares false with everything, so a plain test against a lower and an upper limit can let
  // it through. Twice the maximum HP is finite but still more than the call accepts.
  for (float amount : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -50.0f, 2 * SkillBed::kMaxHp}) {
    view->Rpc("RpcProcessGetHealpack", tank->GetOwner(), amount);
  }
  EXPECT_FLOAT_EQ(tank->GetHp(), 500);
  view->Rpc("RpcProcessGetHealpack", tank->GetOwner(), 100.0f);
  EXPECT_FLOAT_EQ(tank->GetHp(), 600);
}

TEST(PickUpTest, AnInvisibleWallEndsADrag) {
  SkillBed bed;
  engine::GameObject* wall = engine::GameObject::Create("InvisibleWall");
  wall->SetTag("InvisibleWallTag");
  wall->GetTransform().SetPosition({0, 0.5f, 5});
  wall->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 0.5f});
  TankController* tank = bed.SpawnTank(PublicSkillType::None, {});
  tank->SetTankState(TankState::Sticked);
  // Away from the wall the drag has to survive the same number of steps, which shows that the
  // contact and not the passing time ends it.
  bed.StepPhysics(3);
  ASSERT_EQ(tank->GetTankState(), TankState::Sticked);
  tank->GetTransform().SetPosition({0, 0, 3.9f});  // pulled against the wall
  bed.StepPhysics(3);
  EXPECT_EQ(tank->GetTankState(), TankState::Normal);
}

}  // namespace
