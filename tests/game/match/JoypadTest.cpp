/*
 * Runs one client through a full cycle of the public-skill button: ready, spent by a press, still
 * spent just before the cool time ends, and ready again after it. The skill and its level are set
 * in GameData before joining, because the tank takes its skill from there.
 */
#include <gtest/gtest.h>

#include "game/battle/tank/TankController.h"
#include "game/data/GameData.h"
#include "game/ui/battle/JoypadUIController.h"
#include "tests/testkit/match/MatchTestBed.h"

namespace testkit::match {
namespace {

// The public-skill button is spent by a use and comes back when the tank's cool time has run.
TEST(JoypadTest, ThePublicSkillButtonIsSpentByAUseAndReturnsAfterTheCoolTime) {
  MatchTestBed bed;
  MatchClient& client = bed.AddClient();
  client.In([] {
    GameData::SetSelectedPublicSkill(PublicSkillType::AttackUp);
    GameData::_publicSkillLevel[static_cast<int>(PublicSkillType::AttackUp)] = 1;
  });
  ASSERT_TRUE(bed.Join(client));
  ASSERT_TRUE(bed.WaitUntilPlaced(client));
  TankController* tank = client.MyTank();
  JoypadUIController* joypad = client.Joypad();
  ASSERT_EQ(tank->GetPublicSkillType(), PublicSkillType::AttackUp);
  ASSERT_TRUE(
      bed.StepUntil([&] { return tank->GetPublicSkillCurrentCoolTime() >= tank->GetPublicSkillCoolTime(); }));

  client.PressPublicSkill();
  EXPECT_FALSE(joypad->IsPublicSkillActive());
  EXPECT_GT(tank->GetPowerUpRatio(), 1.0f) << "the skill ran";
  client.PressPublicSkill();
  EXPECT_FALSE(joypad->IsPublicSkillActive()) << "a spent button does nothing";
  // Half a second short of the cool time here, and about half a second past it after the next
  // step.
  bed.StepSeconds(tank->GetPublicSkillCoolTime() - 0.5f);
  EXPECT_FALSE(joypad->IsPublicSkillActive());
  bed.StepSeconds(1.0f);
  EXPECT_TRUE(joypad->IsPublicSkillActive());
  // GameData is static, so the choice is put back for tests that run later.
  client.In([] {
    GameData::SetSelectedPublicSkill(PublicSkillType::None);
    GameData::_publicSkillLevel[static_cast<int>(PublicSkillType::AttackUp)] = 0;
  });
}

}  // namespace
}  // namespace testkit::match
