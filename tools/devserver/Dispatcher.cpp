/*
 * Takes a request from route lookup to encrypted reply. Handle finds the route, Run makes the
 * checks shared by both kinds of route and borrows a store, and RunSignedIn or RunPublic puts the
 * locks and the transaction around the handler, which Call runs. For a signed-in user the order is
 * store lease, user lock, write lock; keep it, since threads taking the locks in opposite orders
 * could wait for each other forever. A transaction left uncommitted is rolled back when its
 * WriteTransaction goes away, so an early return needs no cleanup.
 */
#include "tools/devserver/Dispatcher.h"

#include <chrono>
#include <exception>
#include <optional>

#include "tools/devserver/DailyReset.h"
#include "tools/devserver/RequestLog.h"
#include "tools/devserver/ServerLog.h"

namespace devserver {
namespace {

using platform::json::Json;

// Path numbers are decimal 64-bit integers ("-" allowed); anything else is refused.
bool ParseNumber(const std::string& text, int64_t& out) {
  // The longest 64-bit value has 19 digits and a sign, hence 20 characters.
  if (text.empty() || text.size() > 20) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    // Tests before multiplying, because signed overflow is undefined: after 922337203685477580 a 7
    // still fits and an 8 is refused.
    if (value > (INT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  out = text[0] == '-' ? -value : value;
  return true;
}

// Both times are sent relative to `now`, so a moment already past is negative: at 1000, a window
// from 940 to 1600 gives -60 and 600.
Reply MaintenanceReply(const MaintenanceWindow& window, int64_t now) {
  Json maintenance{{"begin_second", window.begin_at - now}, {"end_second", window.end_at - now}};
  return Reply{ResultCode::Maintenance, Json{{"maintenance", maintenance}}};
}

// One write at a time: the server's write lock and a transaction, rolled back unless committed.
class WriteTransaction {
 public:
  WriteTransaction(StoreAccess& access, UserStore& store)
      : _lock(access.LockWrites()), _store(store), _open(store.Begin()) {}
  ~WriteTransaction() {
    if (_open) _store.Rollback();
  }
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  bool Open() const { return _open; }
  // Check Open first: after a failed Begin there is nothing to commit, yet this returns true. When
  // the store's Commit fails, `_open` stays set and the destructor rolls back.
  bool Commit() {
    if (_open && _store.Commit()) _open = false;
    return !_open;
  }

 private:
  // Declared first so that the lock is taken before Begin runs and is released after the
  // destructor's Rollback.
  std::unique_lock<std::mutex> _lock;
  UserStore& _store;
  bool _open;
};

}  // namespace

Dispatcher::Dispatcher(ServerContext& server, StoreAccess& access, const Router& router,
                       const EnvelopeCodec& codec)
    : _server(server), _access(access), _router(router), _codec(codec) {}

HttpReply Dispatcher::Handle(const HttpRequest& request) {
  const auto start = std::chrono::steady_clock::now();
  const Router::Match match = _router.Find(request.method, request.path);
  HttpReply reply;
  const Reply result = match.route ? Run(*match.route, match, request, reply.setCookie)
                                   : Reply::Error(ResultCode::UnknownOperation);
  reply.body = _codec.EncodeReply(result.code, result.data);
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  // Logs the route's pattern instead of the requested path, so lines of one operation read alike
  // whatever numbers the path held.
  ServerLog::Info(RequestLog::Line(request.method == HttpMethod::Get ? "GET" : "POST",
                                   match.route ? match.route->pattern : "(unknown)", result.code,
                                   elapsed.count()));
  return reply;
}

Reply Dispatcher::Run(const Router::Route& route, const Router::Match& match, const HttpRequest& request,
                      std::string& setCookie) {
  const int64_t now = _server.clock.Now();
  // Maintenance is answered before the parameters and body are looked at, so even a malformed
  // request to a known route gets this reply.
  if (const auto window = _server.tables.MaintenanceAt(now)) return MaintenanceReply(*window, now);
  std::map<std::string, int64_t> params;
  for (const auto& [name, text] : match.params) {
    if (!ParseNumber(text, params[name])) return Reply::Error(ResultCode::BadRequest);
  }
  if (request.bodyTooLong) {
    ServerLog::Warning("refused a body over " + std::to_string(EnvelopeCodec::kMaxBodyBytes) + " bytes for " +
                       route.pattern);
    return Reply::Error(ResultCode::BadRequest);
  }
  const EnvelopeCodec::Body body = _codec.DecodeRequest(request.body);
  // An absent body passes here unless the route requires one; a bad one is refused even where the
  // body is optional.
  if (body.status == EnvelopeCodec::BodyStatus::Bad ||
      (route.body == Router::Body::Required && body.status != EnvelopeCodec::BodyStatus::Ok)) {
    return Reply::Error(ResultCode::BadRequest);
  }
  // Borrowed after the cheap checks, so a refused request holds no store. The context keeps a
  // reference into the lease, which therefore has to outlive the handler call.
  const auto lease = _access.Borrow();
  if (!lease) return Reply::Error(ResultCode::ServerError);
  const Json empty = Json::object();
  RequestContext context{_server, lease->Store(), now,
                         body.status == EnvelopeCodec::BodyStatus::Ok ? body.object : empty,
                         std::move(params)};
  const Reply reply = route.access == Router::Access::SignedIn ? RunSignedIn(route, context, request)
                                                               : RunPublic(route, context);
  // A cookie set by an operation that then failed is dropped.
  if (reply.IsOk()) setCookie = context.setCookie;
  return reply;
}

Reply Dispatcher::RunSignedIn(const Router::Route& route, RequestContext& context,
                              const HttpRequest& request) {
  const auto user = _server.sessions.UserOf(request.cookie);
  if (!user) return Reply::Error(ResultCode::NotSignedIn);
  if (context.Param("user_idx") != *user) return Reply::Error(ResultCode::WrongUser);
  // Held until return and declared before `write`, so the transaction ends before another request
  // of this user can load the state.
  const auto userLock = _access.LockUser(*user);
  UserStore& store = context.store;
  // An operation may write more than the user's state (receipts, platform ids): it reads and writes
  // in one transaction.
  std::optional<WriteTransaction> write;
  if (route.method == HttpMethod::Post) {
    write.emplace(_access, store);
    if (!write->Open()) return Reply::Error(ResultCode::ServerError);
  }
  // For a POST this load is already inside the transaction. A session whose user is no longer
  // stored is treated as not signed in.
  auto state = store.Load(*user);
  if (!state) return Reply::Error(ResultCode::NotSignedIn);
  // Copied before the daily reset, so a reset alone counts as a change and gets saved, even on a
  // GET. If the operation refuses, the reset is discarded with the rest and applied again on the
  // next request.
  const UserState loaded = *state;
  DailyReset::Apply(*state, context.now, _server.tables, _server.rules);
  context.userIdx = *user;
  context.user = &*state;
  const Reply reply = Call(route, context);
  if (!reply.IsOk()) return reply;
  if (*state != loaded) {
    // Nobody else changes this user meanwhile: its lock is held.
    if (!write) write.emplace(_access, store);
    if (!write->Open() || !store.Save(*user, *state)) return Reply::Error(ResultCode::ServerError);
  }
  if (write && !write->Commit()) return Reply::Error(ResultCode::ServerError);
  return reply;
}

// Runs the handler in a write transaction whatever the route's method, as there is no user lock or
// state comparison to rely on here. A refused reply skips Commit and so undoes the handler's
// writes.
Reply Dispatcher::RunPublic(const Router::Route& route, RequestContext& context) {
  WriteTransaction write(_access, context.store);
  if (!write.Open()) return Reply::Error(ResultCode::ServerError);
  const Reply reply = Call(route, context);
  if (reply.IsOk() && !write.Commit()) return Reply::Error(ResultCode::ServerError);
  return reply;
}

Reply Dispatcher::Call(const Router::Route& route, RequestContext& context) {
  try {
    return route.handler(context);
  } catch (const std::exception& error) {
    ServerLog::Error(std::string("operation failed: ") + error.what());
  } catch (...) {
    ServerLog::Error("operation failed");
  }
  return Reply::Error(ResultCode::ServerError);
}

}  // namespace devserver
