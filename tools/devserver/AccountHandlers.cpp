/*
 * Handles sign-in and the account requests that follow it. Authorize finds or creates the account
 * and opens a session, whose cookie goes out with the reply; the other handlers work on the
 * signed-in user of the request context. AddAuthorizePlatform and ChooseAuth form a pair: the
 * first reports when a platform id belongs to another account, and the second carries out the
 * player's choice between the two. Requests are checked before anything is changed.
 */
#include "tools/devserver/AccountHandlers.h"

#include "platform/json/JsonReader.h"
#include "tools/devserver/AppVersion.h"
#include "tools/devserver/NicknameRules.h"
#include "tools/devserver/PlatformId.h"
#include "tools/devserver/Rewards.h"
#include "tools/devserver/UserFactory.h"
#include "tools/devserver/UserInfoWriter.h"

namespace devserver {
namespace {

using platform::json::Json;
using platform::json::JsonReader;

// Limit in bytes for each text of a sign-in, the version and uuid included.
constexpr size_t kMaxDeviceText = 256;

// What sign-in needs from the body. The platform is empty for a guest, who is known by uuid alone.
struct SignIn {
  std::string version;
  std::string uuid;
  std::optional<PlatformId> platform;
};

// Reads all fields first and checks for errors once at the end. The device texts must pass the
// type and length checks but are then discarded. An empty uuid is refused, because guest accounts
// are looked up by it.
std::optional<SignIn> ReadSignIn(const Json& body) {
  SignIn signIn;
  std::string os, model, name;
  JsonReader reader(body);
  reader.ReadString("version", signIn.version);
  reader.ReadString("uuid", signIn.uuid);
  reader.ReadString("device_os", os);
  reader.ReadString("device_model", model);
  reader.ReadString("device_name", name);
  const PlatformIdRead platform = PlatformIdRead::From(body);
  if (!reader.Ok() || !platform.ok || signIn.uuid.empty()) return std::nullopt;
  for (const std::string* text : {&signIn.version, &signIn.uuid, &os, &model, &name}) {
    if (text->size() > kMaxDeviceText) return std::nullopt;
  }
  signIn.platform = platform.value;
  return signIn;
}

// The platform id's account; else the device's guest account, which the id is linked to; else a new one.
std::optional<int64_t> FindOrCreate(RequestContext& context, const SignIn& signIn) {
  UserStore& store = context.store;
  if (signIn.platform) {
    if (const auto user = store.FindByPlatform(signIn.platform->kind, signIn.platform->id)) return user;
  }
  // Reached when no platform id was sent or no account holds it. With an id, the guest account is
  // returned only if the link succeeds; a failed link gives no account, which Authorize answers
  // with ServerError.
  if (const auto guest = store.FindByUuid(signIn.uuid)) {
    if (!signIn.platform) return guest;
    if (!store.LinkPlatform(*guest, signIn.platform->kind, signIn.platform->id)) return std::nullopt;
    return guest;
  }
  // The view points into signIn, which outlives the Create call.
  std::optional<std::pair<PlatformKind, std::string_view>> platform;
  if (signIn.platform) platform.emplace(signIn.platform->kind, signIn.platform->id);
  return store.Create(signIn.uuid, UserFactory::Make(context.server, context.now), platform);
}

}  // namespace

void AccountHandlers::Register(Router& router) {
  using B = Router::Body;
  using A = Router::Access;
  router.Add(HttpMethod::Post, "/auth", B::Required, A::Public, Authorize);
  router.Add(HttpMethod::Post, "/user/{user_idx}/add_auth", B::Required, A::SignedIn, AddAuthorizePlatform);
  router.Add(HttpMethod::Post, "/user/{user_idx}/choose_auth", B::Required, A::SignedIn, ChooseAuth);
  router.Add(HttpMethod::Post, "/user/{user_idx}/change_nickname", B::Required, A::SignedIn, ChangeNickname);
  router.Add(HttpMethod::Post, "/user/{user_idx}/tutorial", B::None, A::SignedIn, StepTutorial);
}

// The version is checked before the account lookup, so an outdated client gets NeedUpdate without
// an account being created or linked. An empty cookie means that no session could be made; the
// account found or created by then remains.
Reply AccountHandlers::Authorize(RequestContext& context) {
  const auto signIn = ReadSignIn(context.body);
  if (!signIn) return Reply::Error(ResultCode::BadRequest);
  const auto version = AppVersion::Parse(signIn->version);
  if (!version) return Reply::Error(ResultCode::BadRequest);
  if (AppVersion::IsOlder(*version, *AppVersion::Parse(context.server.tables.minVersion))) {
    return Reply::Error(ResultCode::NeedUpdate);
  }
  const auto user = FindOrCreate(context, *signIn);
  if (!user) return Reply::Error(ResultCode::ServerError);
  context.setCookie = context.server.sessions.Create(*user);
  if (context.setCookie.empty()) return Reply::Error(ResultCode::ServerError);
  return Reply::Ok(Json{{"user_idx", *user}});
}

// An id held by another account is not moved: the reply shows that account's data so that the
// player can choose. An id the user already holds gives the normal reply without being counted
// again.
Reply AccountHandlers::AddAuthorizePlatform(RequestContext& context) {
  const PlatformIdRead platform = PlatformIdRead::From(context.body);
  if (!platform.ok || !platform.value) return Reply::Error(ResultCode::BadRequest);
  UserStore& store = context.store;
  const auto owner = store.FindByPlatform(platform.value->kind, platform.value->id);
  if (owner && *owner != context.userIdx) {
    const auto other = store.Load(*owner);
    if (!other) return Reply::Error(ResultCode::ServerError);
    return Reply{ResultCode::ExistUserData, Json{{"user_info", UserInfoWriter::UserInfo(*other)}}};
  }
  if (!owner) {
    if (!store.LinkPlatform(context.userIdx, platform.value->kind, platform.value->id)) {
      return Reply::Error(ResultCode::ServerError);
    }
    // This counter feeds the "add_auth" achievement, so it grows only after a new link.
    AddClamped(context.user->platform_links, 1);
  }
  return Reply::Ok(Json{{"user_info", UserInfoWriter::UserInfo(*context.user)}});
}

Reply AccountHandlers::ChooseAuth(RequestContext& context) {
  const PlatformIdRead platform = PlatformIdRead::From(context.body);
  bool chooseMe = false;
  JsonReader reader(context.body);
  reader.ReadBool("choose_me", chooseMe);
  if (!platform.ok || !platform.value || !reader.Ok()) return Reply::Error(ResultCode::BadRequest);
  UserStore& store = context.store;
  const auto owner = store.FindByPlatform(platform.value->kind, platform.value->id);
  // An empty owner never equals a user index, so this matches only an id the caller already holds
  // and leaves the link counter alone.
  if (owner == context.userIdx) return Reply::Ok();
  if (!chooseMe) {
    // The player takes over the owning account: it keeps the id and the next sign-in with it lands there.
    return owner ? Reply::Ok() : Reply::Error(ResultCode::NotFound);
  }
  // The player keeps the current account: the id is linked to it whether another account holds it
  // or none does.
  if (!store.LinkPlatform(context.userIdx, platform.value->kind, platform.value->id)) {
    return Reply::Error(ResultCode::ServerError);
  }
  AddClamped(context.user->platform_links, 1);
  return Reply::Ok();
}

// The name is checked before payment, so a refused one costs nothing. A ticket is used before
// rubies, and having exactly the price is enough. With neither, the name and the counter stay as
// they were.
Reply AccountHandlers::ChangeNickname(RequestContext& context) {
  std::string nickname;
  JsonReader reader(context.body);
  if (!reader.ReadString("nickname", nickname)) return Reply::Error(ResultCode::BadRequest);
  const NicknameRule& rule = context.server.rules.nickname;
  const ResultCode verdict = NicknameRules::Check(nickname, rule);
  if (verdict != ResultCode::Ok) return Reply::Error(verdict);
  UserState& user = *context.user;
  if (user.nickname_ticket > 0) {
    --user.nickname_ticket;
  } else if (user.ruby >= rule.change_cost_ruby) {
    user.ruby -= rule.change_cost_ruby;
  } else {
    return Reply::Error(ResultCode::NotEnoughRuby);
  }
  user.nickname = nickname;
  AddClamped(user.nickname_changes, 1);
  return Reply::Ok();
}

// Each call moves one step: 0, 1, 2, then done_step. The chest is given only on leaving step 0.
// Any other step is left alone and still answered with Ok, so a repeated request after the end
// does no harm.
Reply AccountHandlers::StepTutorial(RequestContext& context) {
  UserState& user = *context.user;
  const TutorialRule& tutorial = context.server.rules.tutorial;
  if (user.tutorial_step == 0) {
    // The battle tutorial's reward: the chest the lobby's chest lesson opens.
    Rewards::GiveChests(user, tutorial.chest_booty_idx, 1);
    user.tutorial_chest = true;
    user.tutorial_step = 1;
  } else if (user.tutorial_step == 1) {
    user.tutorial_step = 2;
  } else if (user.tutorial_step == 2) {
    user.tutorial_step = tutorial.done_step;
  }
  return Reply::Ok();
}

}  // namespace devserver
