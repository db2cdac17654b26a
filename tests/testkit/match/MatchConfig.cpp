/*
 * Gives the current world a fixed set of game numbers so that tests can calculate with them. It
 * must run with the client's world current, as the test bed does when it sets a client up.
 */
#include "tests/testkit/match/MatchConfig.h"

#include "game/data/GameConfig.h"

namespace testkit::match {

void MatchConfig::FillConfiguration() {
  std::vector<TankStat> stats(7);
  // Every tank kind gets the same numbers, so a test's outcome does not hinge on the type chosen.
  for (TankStat& stat : stats) {
    stat._maxHp = kHp;
    stat._primaryDamage = kDamage;
    stat._bulletCount = kBullets;
    stat._primaryAttackSpeed = 0.5f;
    stat._primaryAttackAngle = 30;
    stat._primaryAttackRange = 8;
    stat._primaryReloadTime = 2;
    stat._moveSpeed = kMoveSpeed;
    stat._attackMoveSpeed = kMoveSpeed / 2;
    stat._skillDamage = 200;
    stat._skillRange = 10;
    stat._skillVelocity = 20;
    stat._skillReloadTime = 5;
    stat._skillDuration = 2;
    stat.AddSkinInfo(0, "Default", 0, 0);
  }
  GameConfig::_tankStatList = stats;
  // The tank list is replaced on each call, but a public-skill table that already has enough
  // entries is kept.
  if (GameConfig::_publicSkillStatList->size() < GameConfig::_publicSkillCount) {
    std::vector<PublicSkillStat> skills(GameConfig::_publicSkillCount);
    for (PublicSkillStat& skill : skills) {
      skill._coolTime = 10;
      skill._stat = 1.2f;
      skill._duration = 3;
    }
    GameConfig::_publicSkillStatList = skills;
  }
}

}  // namespace testkit::match
