/*
 * Opens the chests a user holds and pays out an optional extra reward in a second request.
 * GetBooty takes one chest from the stock, grants its content at once and keeps the extra in
 * user.extra_reward, from where BootyAds grants it and clears it. The extra is therefore fixed
 * when the chest is opened, not when it is claimed.
 */
#include "tools/devserver/BootyHandlers.h"

#include "tools/devserver/Achievements.h"
#include "tools/devserver/ChestRoller.h"
#include "tools/devserver/Rewards.h"

namespace devserver {
namespace {

using platform::json::Json;

Json SkillsJson(const Booty& booty) {
  Json skills = Json::array();
  for (const auto& [skill, count] : booty.skills)
    skills.push_back(Json{{"skill_idx", skill}, {"count", count}});
  return skills;
}

Json BootyJson(const Booty& booty) {
  return Json{{"gold", booty.gold},
              {"ruby", booty.ruby},
              {"skills", SkillsJson(booty)},
              {"tank_idx", booty.tank_idx}};
}

}  // namespace

void BootyHandlers::Register(Router& router) {
  using B = Router::Body;
  using A = Router::Access;
  router.Add(HttpMethod::Post, "/user/{user_idx}/booty/{booty_idx}", B::None, A::SignedIn, GetBooty);
  router.Add(HttpMethod::Post, "/user/{user_idx}/booty_ads", B::None, A::SignedIn, BootyAds);
}

Reply BootyHandlers::GetBooty(RequestContext& context) {
  ServerContext& server = context.server;
  const int64_t bootyIdx = context.Param("booty_idx");
  // The range is checked on the 64-bit value before the cast to int, so a huge index cannot wrap
  // round to an existing chest type.
  const ChestRule* chest = bootyIdx >= 1 && bootyIdx <= ConfigTables::kChestTypeCount
                               ? server.rules.Chest(static_cast<int>(bootyIdx))
                               : nullptr;
  if (chest == nullptr) return Reply::Error(ResultCode::NotFound);
  UserState& user = *context.user;
  int& held = user.booties[static_cast<size_t>(bootyIdx - 1)];
  if (held <= 0) return Reply::Error(ResultCode::NoChest);
  --held;
  AddClamped(user.opened_booties, 1);
  Achievements::CountToday(user, "open_booty", 1);

  Booty reward;
  std::optional<Booty> extra;
  // The tutorial content is given once, since the flag is cleared here. This branch leaves extra
  // empty, so no extra reward is offered with it.
  if (user.tutorial_chest && chest->booty_idx == server.rules.tutorial.chest_booty_idx) {
    reward = ChestRoller::Tutorial(server.rules.tutorial);
    user.tutorial_chest = false;
  } else {
    reward = ChestRoller::Roll(*chest, server.tables, server.random);
    extra = ChestRoller::RollExtra(*chest, server.tables, server.random);
  }
  Rewards::Grant(user, server.tables, reward);
  // Assigned even when empty, which drops an unclaimed extra of the chest opened before.
  user.extra_reward = extra;
  return Reply::Ok(
      Json{{"reward", BootyJson(reward)}, {"extra_ads_reward", extra ? BootyJson(*extra) : Json()}});
}

Reply BootyHandlers::BootyAds(RequestContext& context) {
  UserState& user = *context.user;
  if (!user.extra_reward) return Reply::Error(ResultCode::NoExtraReward);
  // Copied before the reset, because the grant and the reply still need the content.
  const Booty extra = *user.extra_reward;
  user.extra_reward.reset();
  Rewards::Grant(user, context.server.tables, extra);
  return Reply::Ok(Json{{"gold", extra.gold}, {"skills", SkillsJson(extra)}, {"ruby", extra.ruby}});
}

}  // namespace devserver
