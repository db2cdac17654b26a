/*
 * Adds rewards to a user's state in memory, turning one-based indexes into array slots and
 * ignoring those out of range. Grant hands tanks to GiveTank, so a tank arrives the same way by
 * either call.
 */
#include "tools/devserver/Rewards.h"

namespace devserver {

void Rewards::Grant(UserState& user, const ConfigTables& tables, const Booty& booty) {
  AddClamped(user.gold, booty.gold);
  AddClamped(user.ruby, booty.ruby);
  for (const auto& [skillIdx, count] : booty.skills) {
    if (skillIdx < 1 || skillIdx > static_cast<int>(UserState::kSkillCount) || count <= 0) continue;
    UserSkill& skill = user.skills[static_cast<size_t>(skillIdx - 1)];
    AddClamped(skill.count, count);
    // Only a locked skill changes level; one at level 5 just gains cards.
    if (skill.level == 0) skill.level = 1;
  }
  if (booty.tank_idx > 0) GiveTank(user, tables, booty.tank_idx);
}

void Rewards::GiveChests(UserState& user, int bootyIdx, int count) {
  if (bootyIdx < 1 || bootyIdx > static_cast<int>(UserState::kChestCount)) return;
  AddClamped(user.booties[static_cast<size_t>(bootyIdx - 1)], count);
}

void Rewards::GiveTank(UserState& user, const ConfigTables& tables, int tankIdx) {
  if (tankIdx < 1 || tankIdx > static_cast<int>(UserState::kTankCount)) return;
  UserTank& tank = user.tanks[static_cast<size_t>(tankIdx - 1)];
  tank.owned = true;
  // Leftover tickets are dropped, as an owned tank is played without them.
  tank.ticket = 0;
  if (const SkinRow* skin = tables.DefaultSkin(tankIdx)) user.skins.insert(skin->skin_idx);
}

}  // namespace devserver
