#include "tools/devserver/Dispatcher.h"

#include <chrono>
#include <exception>

#include "engine/core/Log.h"
#include "tools/devserver/DailyReset.h"
#include "tools/devserver/RequestLog.h"

namespace devserver {
namespace {

using platform::json::Json;

// Path numbers are decimal 64-bit integers ("-" allowed); anything else is refused.
bool ParseNumber(const std::string& text, int64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    if (value > (INT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  out = text[0] == '-' ? -value : value;
  return true;
}

Reply MaintenanceReply(const MaintenanceWindow& window, int64_t now) {
  Json maintenance{{"begin_second", window.begin_at - now}, {"end_second", window.end_at - now}};
  return Reply{ResultCode::Maintenance, Json{{"maintenance", maintenance}}};
}

}  // namespace

Dispatcher::Dispatcher(ServerContext& server, const Router& router, const EnvelopeCodec& codec)
    : _server(server), _router(router), _codec(codec) {}

HttpReply Dispatcher::Handle(const HttpRequest& request) {
  std::lock_guard lock(_mutex);
  const auto start = std::chrono::steady_clock::now();
  const Router::Match match = _router.Find(request.method, request.path);
  HttpReply reply;
  const Reply result = match.route ? Run(*match.route, match, request, reply.setCookie)
                                   : Reply::Error(ResultCode::UnknownOperation);
  reply.body = _codec.EncodeReply(result.code, result.data);
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  engine::Log::Info("devserver", RequestLog::Line(request.method == HttpMethod::Get ? "GET" : "POST",
                                                  match.route ? match.route->pattern : "(unknown)",
                                                  result.code, elapsed.count()));
  return reply;
}

Reply Dispatcher::Run(const Router::Route& route, const Router::Match& match, const HttpRequest& request,
                      std::string& setCookie) {
  const int64_t now = _server.clock.Now();
  if (const auto window = _server.tables.MaintenanceAt(now)) return MaintenanceReply(*window, now);
  std::map<std::string, int64_t> params;
  for (const auto& [name, text] : match.params) {
    if (!ParseNumber(text, params[name])) return Reply::Error(ResultCode::BadRequest);
  }
  const EnvelopeCodec::Body body = _codec.DecodeRequest(request.body);
  if (body.status == EnvelopeCodec::BodyStatus::Bad ||
      (route.body == Router::Body::Required && body.status != EnvelopeCodec::BodyStatus::Ok)) {
    return Reply::Error(ResultCode::BadRequest);
  }
  const Json empty = Json::object();
  RequestContext context{_server, now, body.status == EnvelopeCodec::BodyStatus::Ok ? body.object : empty,
                         std::move(params)};
  const Reply reply = route.access == Router::Access::SignedIn ? RunSignedIn(route, context, request)
                                                               : RunPublic(route, context);
  if (reply.IsOk()) setCookie = context.setCookie;
  return reply;
}

Reply Dispatcher::RunSignedIn(const Router::Route& route, RequestContext& context,
                              const HttpRequest& request) {
  const auto user = _server.sessions.UserOf(request.cookie);
  if (!user) return Reply::Error(ResultCode::NotSignedIn);
  if (context.Param("user_idx") != *user) return Reply::Error(ResultCode::WrongUser);
  if (!_server.store.Begin()) return Reply::Error(ResultCode::ServerError);
  auto state = _server.store.Load(*user);
  if (!state) {
    _server.store.Rollback();
    return Reply::Error(ResultCode::NotSignedIn);
  }
  DailyReset::Apply(*state, context.now, _server.tables, _server.rules);
  context.userIdx = *user;
  context.user = &*state;
  Reply reply = Call(route, context);
  if (reply.IsOk() && (!_server.store.Save(*user, *state) || !_server.store.Commit())) {
    reply = Reply::Error(ResultCode::ServerError);
  }
  if (!reply.IsOk()) _server.store.Rollback();
  return reply;
}

Reply Dispatcher::RunPublic(const Router::Route& route, RequestContext& context) {
  if (!_server.store.Begin()) return Reply::Error(ResultCode::ServerError);
  Reply reply = Call(route, context);
  if (reply.IsOk() && !_server.store.Commit()) reply = Reply::Error(ResultCode::ServerError);
  if (!reply.IsOk()) _server.store.Rollback();
  return reply;
}

Reply Dispatcher::Call(const Router::Route& route, RequestContext& context) {
  try {
    return route.handler(context);
  } catch (const std::exception& error) {
    engine::Log::Error("devserver", std::string("operation failed: ") + error.what());
  } catch (...) {
    engine::Log::Error("devserver", "operation failed");
  }
  return Reply::Error(ResultCode::ServerError);
}

}  // namespace devserver
