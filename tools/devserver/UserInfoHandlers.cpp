/*
 * Answers three signed-in GET routes that take no body. Reading the user state also changes it:
 * attendance is counted before the reply is written and marked as reported afterwards.
 */
#include "tools/devserver/UserInfoHandlers.h"

#include "tools/devserver/Attendance.h"
#include "tools/devserver/ConfigReplyWriter.h"
#include "tools/devserver/UserInfoWriter.h"

namespace devserver {

void UserInfoHandlers::Register(Router& router) {
  using B = Router::Body;
  using A = Router::Access;
  router.Add(HttpMethod::Get, "/user/{user_idx}", B::None, A::SignedIn, GetUserInfo);
  router.Add(HttpMethod::Get, "/config/{user_idx}", B::None, A::SignedIn, GetConfig);
  router.Add(HttpMethod::Get, "/user/{user_idx}/health_check", B::None, A::SignedIn, HealthCheck);
}

Reply UserInfoHandlers::GetUserInfo(RequestContext& context) {
  ServerContext& server = context.server;
  UserState& user = *context.user;
  // Runs before Write so that the attendance members of this reply already include today.
  Attendance::Count(user, context.now, server.tables, server.rules);
  const int64_t rank = context.store.RankOf(context.userIdx, user.season_idx, user.point);
  Reply reply = Reply::Ok(UserInfoWriter::Write(user, server.tables, server.rules, rank, context.now));
  // Must follow Write, which copies the attendance values into the reply; a change made here shows
  // only in a later one.
  Attendance::Reported(user);
  return reply;
}

Reply UserInfoHandlers::GetConfig(RequestContext& context) {
  return Reply::Ok(ConfigReplyWriter::Write(context.server.tables, context.now));
}

Reply UserInfoHandlers::HealthCheck(RequestContext&) {
  return Reply::Ok();
}

}  // namespace devserver
