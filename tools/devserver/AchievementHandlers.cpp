/*
 * Pays out an achievement's reward after checking that the row exists, has not been claimed and is
 * complete. The user is changed only once all three checks have passed.
 */
#include "tools/devserver/AchievementHandlers.h"

#include "tools/devserver/Achievements.h"
#include "tools/devserver/Rewards.h"

namespace devserver {

void AchievementHandlers::Register(Router& router) {
  router.Add(HttpMethod::Post, "/user/{user_idx}/achievement/{achievement_idx}/receive", Router::Body::None,
             Router::Access::SignedIn, ReceiveReward);
}

Reply AchievementHandlers::ReceiveReward(RequestContext& context) {
  const int64_t idx = context.Param("achievement_idx");
  const ConfigTables& tables = context.server.tables;
  // The range check comes before the narrowing cast; without it, 4294967297 could turn into 1 and
  // claim another achievement.
  const AchievementRow* row =
      idx > 0 && idx <= INT32_MAX ? tables.Achievement(static_cast<int>(idx)) : nullptr;
  if (row == nullptr) return Reply::Error(ResultCode::NotFound);
  UserState& user = *context.user;
  if (user.received_achievements.count(row->achievement_idx) > 0)
    return Reply::Error(ResultCode::AlreadyReceived);
  if (!Achievements::IsComplete(user, tables, *row)) return Reply::Error(ResultCode::NotComplete);
  Booty booty;
  booty.gold = row->reward_gold;
  booty.ruby = row->reward_ruby;
  Rewards::Grant(user, tables, booty);
  Rewards::GiveChests(user, row->reward_booty, row->reward_booty_count);
  // Recording the claim is what makes the next request end in AlreadyReceived.
  user.received_achievements.insert(row->achievement_idx);
  return Reply::Ok();
}

}  // namespace devserver
