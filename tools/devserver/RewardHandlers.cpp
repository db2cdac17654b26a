/*
 * Pays out the pre-registration gold and rubies. The flag set after the grant turns later calls
 * away, and it is tested before the window, so a user already paid gets AlreadyReceived even when
 * the window is over.
 */
#include "tools/devserver/RewardHandlers.h"

#include "tools/devserver/Rewards.h"
#include "tools/devserver/TimeText.h"

namespace devserver {

void RewardHandlers::Register(Router& router) {
  router.Add(HttpMethod::Get, "/user/{user_idx}/reservation_reward_receive", Router::Body::None,
             Router::Access::SignedIn, Reservation);
}

Reply RewardHandlers::Reservation(RequestContext& context) {
  UserState& user = *context.user;
  const ServerRules& rules = context.server.rules;
  if (user.reservation_received) return Reply::Error(ResultCode::AlreadyReceived);
  // The end is exclusive: with 7 days, second 604800 after creation is too late.
  const int64_t end = user.created_at + int64_t{rules.reservationWindowDays} * TimeText::kSecondsPerDay;
  if (context.now >= end) return Reply::Error(ResultCode::NotAvailable);
  Booty booty;
  booty.gold = rules.reservation.gold;
  booty.ruby = rules.reservation.ruby;
  Rewards::Grant(user, context.server.tables, booty);
  user.reservation_received = true;
  return Reply::Ok();
}

}  // namespace devserver
