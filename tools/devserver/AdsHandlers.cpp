/*
 * Serves the request that starts or lengthens one of two timed bonuses, checking the body and then
 * the daily limit before it changes the user state.
 */
#include "tools/devserver/AdsHandlers.h"

#include <algorithm>

#include "platform/json/JsonReader.h"

namespace devserver {
namespace {

constexpr int kExperienceBonus = 0;
constexpr int kGoldRush = 1;

}  // namespace

void AdsHandlers::Register(Router& router) {
  router.Add(HttpMethod::Post, "/user/{user_idx}/double_bonus", Router::Body::Required,
             Router::Access::SignedIn, DoubleBonus);
}

Reply AdsHandlers::DoubleBonus(RequestContext& context) {
  int type = -1;
  platform::json::JsonReader reader(context.body);
  reader.ReadInt("type", type);
  if (!reader.Ok() || (type != kExperienceBonus && type != kGoldRush))
    return Reply::Error(ResultCode::BadRequest);
  UserState& user = *context.user;
  const ServerRules& rules = context.server.rules;
  if (user.ads_double >= rules.doubleBonusPerDay) return Reply::Error(ResultCode::AdsLimit);
  ++user.ads_double;
  int64_t& until = type == kExperienceBonus ? user.exp_until : user.coin_until;
  // Time still running is kept: with now at 1000, an end at 1300 and 600 seconds per bonus, the
  // new end is 1900, while an end already past gives 1600.
  until = std::max(until, context.now) + rules.doubleBonusSeconds;
  return Reply::Ok();
}

}  // namespace devserver
