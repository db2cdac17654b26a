/*
 * Checks how the grenade skill picks its target and what a throw does, with tanks set at known
 * distances from a thrower at the origin. The throwing tests build a SkillBed, spawn the tanks,
 * call UsePublicSkill and step time past the flight before they read HP or the damage total in
 * GameData. A true return means that a target was found and the throw began. The damage follows
 * later, so a check made straight after the call sees the throw but no hurt tank.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/battle/tank/TankController.h"
#include "game/data/GameData.h"
#include "game/match/PropHealthController.h"
#include "tests/game/battle/tank/SkillBed.h"

namespace {

using engine::Vector3;

// The reach is the configured range plus half a unit; the cases below put a tank 0.1 to either
// side of it.
constexpr float kReach = SkillBed::kRange + 0.5f;

// Hurt tanks among several: which one the grenade chose.
std::vector<bool> Hit(const std::vector<TankController*>& tanks) {
  // The result keeps the order of the tanks, so it compares directly with a case's list. A tank
  // counts as hit once it is below full HP, so it must not be hurt before the throw.
  std::vector<bool> hit;
  for (TankController* tank : tanks) hit.push_back(tank->GetHp() < SkillBed::kMaxHp);
  return hit;
}

TEST(GrenadeTest, TheNearestLiveTankWithinReachIsTheTargetTheEarlierOfEqualOnes) {
  struct Case {
    const char* name;
    std::vector<Vector3> others;  // in the order they join the match
    std::vector<bool> hit;
  };
  // In the first case the distances are 5, 3 and 4, so the second tank is hit. In the second case
  // both are 3 away and the one that joined first wins.
  const Case cases[] = {
      {"nearest of three", {{5, 0, 0}, {0, 0, 3}, {-4, 0, 0}}, {false, true, false}},
      {"equal distances: the first in the list", {{3, 0, 0}, {-3, 0, 0}}, {true, false}},
      {"just inside the reach", {{kReach - 0.1f, 0, 0}}, {true}},
      {"just outside the reach", {{kReach + 0.1f, 0, 0}}, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillBed bed;
    std::vector<TankController*> others;
    for (const Vector3& position : c.others) others.push_back(bed.SpawnTank(PublicSkillType::None, position));
    TankController* thrower = bed.SpawnTank(PublicSkillType::Grenade, {});
    // A case in which no tank is hit also expects the use itself to be refused.
    const bool anyTarget = std::find(c.hit.begin(), c.hit.end(), true) != c.hit.end();

    EXPECT_EQ(thrower->UsePublicSkill(), anyTarget);
    // The flight ends between 0.15 and 0.25 s, as the damage test below pins down, so 0.3 s covers
    // it.
    bed.StepSeconds(0.3f);
    EXPECT_EQ(Hit(others), c.hit);
    if (anyTarget) {
      // The counter runs up from zero after a throw, so it reads about 0.3 here; a refused use
      // leaves it at the full cool time.
      EXPECT_LT(thrower->GetPublicSkillCurrentCoolTime(), 1.0f) << "restarted by the throw";
    } else {
      EXPECT_FLOAT_EQ(thrower->GetPublicSkillCurrentCoolTime(), SkillBed::kCoolTime);
    }
  }
}

TEST(GrenadeTest, SpectatorsAndDownedTanksAreNoTargets) {
  SkillBed bed;
  // The observer at 2 and the downed tank at 2.5 are both nearer than the live tank at 5, so a
  // choice by distance alone would hit the wrong one.
  TankController* observer = bed.SpawnTank(PublicSkillType::None, {2, 0, 0}, 0, TankType::Observer);
  TankController* downed = bed.SpawnTank(PublicSkillType::None, {0, 0, 2.5f});
  downed->SetTankState(TankState::Destroyed);
  TankController* live = bed.SpawnTank(PublicSkillType::None, {-5, 0, 0});
  TankController* thrower = bed.SpawnTank(PublicSkillType::Grenade, {});

  ASSERT_TRUE(thrower->UsePublicSkill());
  bed.StepSeconds(0.3f);
  EXPECT_EQ(Hit({observer, downed, live}), (std::vector<bool>{false, false, true}));
}

TEST(GrenadeTest, TheDamageLandsAfterTheFlightAndCountsForTheThrower) {
  SkillBed bed;
  TankController* target = bed.SpawnTank(PublicSkillType::None, {3, 0, 0});
  TankController* thrower = bed.SpawnTank(PublicSkillType::Grenade, {});
  ASSERT_TRUE(thrower->UsePublicSkill());
  EXPECT_NE(bed.World().Find("GrenadeObject"), nullptr) << "the throw is shown at once";
  // At 0.15 s the grenade is still in the air; by 0.25 s it has landed.
  bed.StepSeconds(0.15f);
  EXPECT_EQ(target->GetHp(), SkillBed::kMaxHp);
  bed.StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(target->GetHp(), SkillBed::kMaxHp - SkillBed::kGrenadeDamage);
  EXPECT_FLOAT_EQ(static_cast<float>(GameData::_currentGameTotalDamage), SkillBed::kGrenadeDamage);
}

TEST(GrenadeTest, ATargetGoneDuringTheFlightIsSkipped) {
  SkillBed bed;
  TankController* target = bed.SpawnTank(PublicSkillType::None, {3, 0, 0});
  TankController* thrower = bed.SpawnTank(PublicSkillType::Grenade, {});
  ASSERT_TRUE(thrower->UsePublicSkill());
  // The throw has already chosen this tank, so the landing has to cope with a target that no
  // longer exists and add nothing to the total.
  engine::Destroy(&target->GetGameObject());
  bed.StepSeconds(0.3f);
  EXPECT_EQ(static_cast<float>(GameData::_currentGameTotalDamage), 0.0f);
}

TEST(GrenadeTest, WithoutATargetTheAreaAndTheAlertShowAndTheCoolTimeStays) {
  SkillBed bed;
  TankController* thrower = bed.SpawnTank(PublicSkillType::Grenade, {});
  EXPECT_FALSE(thrower->UsePublicSkill());
  EXPECT_EQ(bed.CenterAlert(), "Game_Skill_03");
  EXPECT_FLOAT_EQ(thrower->GetPublicSkillCurrentCoolTime(), SkillBed::kCoolTime);
  EXPECT_EQ(bed.World().Find("GrenadeObject"), nullptr);
  engine::GameObject* area = bed.World().Find("GrenadeArea");
  ASSERT_NE(area, nullptr);
  // The area is a child of the thrower, so it moves along with the tank.
  EXPECT_EQ(area->GetTransform().Parent(), &thrower->GetTransform());
}

TEST(GrenadeTest, InPracticeTheNearestTargetTankTakesItOnlyWhenNoTankIsInReach) {
  // The practice targets stand 5, 4 and 9 away and there is no other tank, so the second one takes
  // the damage.
  SkillBed practice(GameMode::Practice, {{0, 0, 5}, {0, 0, 4}, {0, 0, 9}});
  TankController* thrower = practice.SpawnTank(PublicSkillType::Grenade, {});
  ASSERT_TRUE(thrower->UsePublicSkill());
  practice.StepSeconds(0.3f);
  std::vector<float> hp;
  for (engine::GameObject* object : practice.World().FindGameObjectsWithTag("PropTankTag")) {
    hp.push_back(object->GetComponent<PropHealthController>()->GetHp());
  }
  // The comparison is by position, so it relies on the tag search returning the targets in the
  // order they were given to the bed.
  EXPECT_EQ(hp, (std::vector<float>{SkillBed::kMaxHp, SkillBed::kMaxHp - SkillBed::kGrenadeDamage,
                                    SkillBed::kMaxHp}));

  SkillBed crown(GameMode::FreeForAll, {{0, 0, 4}});
  TankController* other = crown.SpawnTank(PublicSkillType::Grenade, {});
  EXPECT_FALSE(other->UsePublicSkill()) << "targets tanks only outside practice";
}

}  // namespace
