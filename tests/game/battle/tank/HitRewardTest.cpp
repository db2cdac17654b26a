/*
 * Checks what a tank gains when one of its hits is accepted: the damage total, the vampiric heal
 * and the gold rush coins. The tests call ProcessAttack directly with a damage figure, so no shell
 * has to fly. The results show in the tank's HP, in the static counters of GameData and in the
 * particle and sound components of the tank's gold rush effect.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/TankController.h"
#include "game/data/GameData.h"
#include "tests/game/battle/tank/SkillBed.h"

namespace {

struct GoldRushLook {
  engine::ParticleSystem* coins;
  engine::AudioSource* sound;
};

// Both pointers are null when the tank has no such child, so callers can assert on them before
// use.
GoldRushLook GoldRushOf(TankController& tank) {
  engine::Transform* child = tank.GetTransform().Find("GoldRushEffect");
  if (child == nullptr) return {};
  return {child->GetGameObject().GetComponent<engine::ParticleSystem>(),
          child->GetGameObject().GetComponent<engine::AudioSource>()};
}

TEST(HitRewardTest, EveryAcceptedHitCountsItsDamage) {
  SkillBed bed;
  TankController* tank = bed.SpawnTank(PublicSkillType::None, {});
  tank->ProcessAttack(120);
  tank->ProcessAttack(30.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(GameData::_currentGameTotalDamage), 150.5f);
  // A NaN that got into the sum would turn the whole total into NaN, and the -10 would lower it to
  // 140.5.
  tank->ProcessAttack(std::numeric_limits<float>::quiet_NaN());
  tank->ProcessAttack(-10);
  EXPECT_FLOAT_EQ(static_cast<float>(GameData::_currentGameTotalDamage), 150.5f)
      << "broken figures count nothing";
}

TEST(HitRewardTest, VampiricHealsItsShareOfTheDamageOnlyWhileItRunsAndTheTankLives) {
  SkillBed bed;
  TankController* tank = bed.SpawnTank(PublicSkillType::Vampiric, {});
  // The tank is left with 500 HP so that a heal has room to show.
  tank->AddHp(-500);
  tank->ProcessAttack(100);
  EXPECT_FLOAT_EQ(tank->GetHp(), 500) << "not running yet";

  ASSERT_TRUE(tank->UsePublicSkill());
  tank->ProcessAttack(100);
  EXPECT_FLOAT_EQ(tank->GetHp(), 500 + 100 * SkillBed::kVampiric);

  tank->SetTankState(TankState::Destroyed);  // a shell that lands after its tank died
  tank->ProcessAttack(100);
  EXPECT_FLOAT_EQ(tank->GetHp(), 500 + 100 * SkillBed::kVampiric);

  // Back to Normal, so that the missing heal below is due to the elapsed duration and not to the
  // state.
  tank->SetTankState(TankState::Normal);
  bed.StepSeconds(SkillBed::kDuration + 0.1f);
  tank->ProcessAttack(100);
  EXPECT_FLOAT_EQ(tank->GetHp(), 500 + 100 * SkillBed::kVampiric) << "ended";
}

TEST(HitRewardTest, GoldRushPaysACoinPerTwentyDamageAndAlwaysPlaysItsSound) {
  struct Case {
    float damage;
    int coins;
  };
  // Only full twenties pay: 19 gives nothing, 45 gives 2 with 5 left over, and 100 gives exactly
  // 5.
  for (Case c : {Case{19, 0}, Case{20, 1}, Case{45, 2}, Case{100, 5}}) {
    SCOPED_TRACE(c.damage);
    SkillBed bed;
    GameData::_isGoldRush = true;
    TankController* tank = bed.SpawnTank(PublicSkillType::None, {});
    GoldRushLook look = GoldRushOf(*tank);
    ASSERT_NE(look.coins, nullptr);
    ASSERT_NE(look.sound, nullptr);
    tank->ProcessAttack(c.damage);
    EXPECT_EQ(static_cast<int>(GameData::_currentGameGoldRushCount), c.coins);
    EXPECT_EQ(look.coins->EmittedCount(), c.coins);
    // One sound for each hit, whatever the number of coins; the 19 damage case plays it without
    // paying any.
    EXPECT_EQ(look.sound->OneShotCount(), 1);
  }
  // The loop left the gold rush flag set and coins counted, so these checks hold only if a new bed
  // does not inherit either.
  SkillBed plain;
  TankController* tank = plain.SpawnTank(PublicSkillType::None, {});
  tank->ProcessAttack(100);
  EXPECT_EQ(static_cast<int>(GameData::_currentGameGoldRushCount), 0) << "no gold rush bonus";
  EXPECT_EQ(GoldRushOf(*tank).sound->OneShotCount(), 0);
}

}  // namespace
