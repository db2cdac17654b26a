/*
 * Opens and settles a match for the signed-in user, with user.play as the state that links the two
 * requests. BeginPlay sets it once its checks pass; EndPlay needs it, has MatchRewards apply the
 * report and then clears it. The report text and result are kept past the match, so a repeated
 * report is answered without a second reward.
 */
#include "tools/devserver/PlayHandlers.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonText.h"
#include "tools/devserver/MatchReport.h"
#include "tools/devserver/MatchRewards.h"

namespace devserver {
namespace {

using platform::json::Json;
using platform::json::JsonReader;

Json ResultJson(const EndPlayResult& result) {
  return Json{{"tank_idx", result.tank_idx},         {"is_tank_level_up", result.is_tank_level_up},
              {"tank_exp", result.tank_exp},         {"is_got_crown_booty", result.is_got_crown_booty},
              {"is_gold_rush", result.is_gold_rush}, {"is_exp_double", result.is_exp_double}};
}

// A tank the user owns, or one with a fuel ticket (which the match spends).
ResultCode TakeTank(UserState& user, int tankIdx) {
  // tankIdx is one-based and must already be in range, which BeginPlay checks before calling.
  UserTank& tank = user.tanks[static_cast<size_t>(tankIdx - 1)];
  if (tank.owned) return ResultCode::Ok;
  if (tank.ticket <= 0) return ResultCode::NotOwned;
  --tank.ticket;
  return ResultCode::Ok;
}

}  // namespace

void PlayHandlers::Register(Router& router) {
  using B = Router::Body;
  using A = Router::Access;
  router.Add(HttpMethod::Post, "/user/{user_idx}/play/begin", B::Required, A::SignedIn, BeginPlay);
  router.Add(HttpMethod::Post, "/user/{user_idx}/play/end", B::Required, A::SignedIn, EndPlay);
}

Reply PlayHandlers::BeginPlay(RequestContext& context) {
  int tankIdx = 0, skinIdx = 0;
  JsonReader reader(context.body);
  reader.ReadInt("tank_idx", tankIdx);
  reader.ReadInt("skin_idx", skinIdx);
  if (!reader.Ok()) return Reply::Error(ResultCode::BadRequest);
  const ConfigTables& tables = context.server.tables;
  const SkinRow* skin = tables.Skin(skinIdx);
  if (tankIdx < 1 || tankIdx > ConfigTables::kOwnableTankCount || skin == nullptr ||
      skin->tank_idx != tankIdx) {
    return Reply::Error(ResultCode::NotFound);
  }
  UserState& user = *context.user;
  // The default skin passes without an entry in user.skins, because a tank played on a ticket need
  // not have gone through the grant that adds it.
  const bool skinHeld = user.skins.count(skinIdx) > 0 || tables.DefaultSkin(tankIdx) == skin;
  if (!skinHeld) return Reply::Error(ResultCode::NotOwned);
  // Comes last because it may spend a ticket; the refusals above leave the user unchanged.
  const ResultCode tank = TakeTank(user, tankIdx);
  if (tank != ResultCode::Ok) return Reply::Error(tank);
  // Replaces a match that was begun but not reported, so only the latest one can be ended.
  user.play = PendingPlay{tankIdx, skinIdx, context.now};
  return Reply::Ok();
}

Reply PlayHandlers::EndPlay(RequestContext& context) {
  const auto report = MatchReport::Read(context.body);
  if (!report) return Reply::Error(ResultCode::BadRequest);
  UserState& user = *context.user;
  const std::string text = platform::json::JsonText::Dump(context.body);
  if (!user.play) {
    // Both sides are JSON dumped by this server, not the bytes received. A report that differs
    // from the last one gets NoPlay.
    if (user.last_result && user.last_report == text) return Reply::Ok(ResultJson(*user.last_result));
    return Reply::Error(ResultCode::NoPlay);
  }
  // A report for another tank leaves the match open, so the right report can still follow.
  if (report->use_tank_idx != user.play->tank_idx) return Reply::Error(ResultCode::BadRequest);
  const EndPlayResult result = MatchRewards::Apply(user, *report, user.play->tank_idx, context.server.tables,
                                                   context.server.rules, context.now);
  user.play.reset();
  user.last_report = text;
  user.last_result = result;
  return Reply::Ok(ResultJson(result));
}

}  // namespace devserver
