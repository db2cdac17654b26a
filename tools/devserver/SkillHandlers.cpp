/*
 * Serves the skill upgrade request by looking up the cost for the skill's tier and current level,
 * then charging cards and gold. All refusals come before the first change, so a refused request
 * leaves the user as it was.
 */
#include "tools/devserver/SkillHandlers.h"

namespace devserver {

void SkillHandlers::Register(Router& router) {
  router.Add(HttpMethod::Post, "/user/{user_idx}/skill/{skill_idx}/upgrade", Router::Body::None,
             Router::Access::SignedIn, UpgradeSkill);
}

Reply SkillHandlers::UpgradeSkill(RequestContext& context) {
  const int64_t skillIdx = context.Param("skill_idx");
  if (skillIdx < 1 || skillIdx > ConfigTables::kSkillCount) return Reply::Error(ResultCode::NotFound);
  const ConfigTables& tables = context.server.tables;
  const SkillRow* row = tables.Skill(static_cast<int>(skillIdx));
  if (row == nullptr) return Reply::Error(ResultCode::NotFound);
  // Skill numbers start at 1 and the entries at 0, so skill 1 is entry 0.
  UserSkill& skill = context.user->skills[static_cast<size_t>(skillIdx - 1)];
  if (skill.level <= 0) return Reply::Error(ResultCode::SkillLocked);
  // The row belongs to the level being left: going from 3 to 4 pays the row of level 3. It can be
  // null, so the test below must stay ahead of the first use of cost.
  const SkillLevelRow* cost = tables.UpgradeCost(row->tier, skill.level);
  if (skill.level >= tables.MaxSkillLevel(row->tier) || cost == nullptr)
    return Reply::Error(ResultCode::MaxLevel);
  if (skill.count < cost->require_count) return Reply::Error(ResultCode::NotEnoughCards);
  UserState& user = *context.user;
  if (user.gold < cost->require_gold) return Reply::Error(ResultCode::NotEnoughGold);
  skill.count -= cost->require_count;
  user.gold -= cost->require_gold;
  ++skill.level;
  AddClamped(user.skill_upgrades, 1);
  return Reply::Ok();
}

}  // namespace devserver
