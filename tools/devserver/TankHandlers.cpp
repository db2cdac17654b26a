/*
 * Sells tanks and skins and refills the tickets of tanks the user does not own yet. The two tank
 * handlers only find a price and pick a wallet, then share Buy for the tests, the charge and the
 * handover. A missing price row becomes price 0, which Buy refuses. The handlers change the user's
 * state in place, and only after their tests have passed.
 */
#include "tools/devserver/TankHandlers.h"

#include "platform/json/JsonReader.h"
#include "tools/devserver/Rewards.h"

namespace devserver {
namespace {

constexpr int kRefillByAd = 0;
constexpr int kRefillByRuby = 1;

// The path's tank when it is one a user can own, else nullptr.
UserTank* PathTank(RequestContext& context) {
  // The number is tested at full width before it becomes an index; tank 1 is entry 0.
  const int64_t tankIdx = context.Param("tank_idx");
  if (tankIdx < 1 || tankIdx > ConfigTables::kOwnableTankCount) return nullptr;
  return &context.user->tanks[static_cast<size_t>(tankIdx - 1)];
}

// The wallet is a reference to the user's gold or rubies, so the charge takes effect directly: 500
// with a price of 300 leaves 200. The shortage code is the answer that fits that wallet.
Reply Buy(RequestContext& context, int price, int& wallet, ResultCode shortage) {
  UserTank* tank = PathTank(context);
  if (tank == nullptr) return Reply::Error(ResultCode::NotFound);
  if (tank->owned) return Reply::Error(ResultCode::AlreadyOwned);
  // Price 0 means not for sale in this currency. Without this test such a tank would be given away
  // free.
  if (price <= 0) return Reply::Error(ResultCode::NotAvailable);
  if (wallet < price) return Reply::Error(shortage);
  wallet -= price;
  Rewards::GiveTank(*context.user, context.server.tables, static_cast<int>(context.Param("tank_idx")));
  return Reply::Ok();
}

}  // namespace

void TankHandlers::Register(Router& router) {
  using B = Router::Body;
  using A = Router::Access;
  router.Add(HttpMethod::Post, "/user/{user_idx}/tank/{tank_idx}/buy/ruby", B::None, A::SignedIn,
             TankBuyRuby);
  router.Add(HttpMethod::Post, "/user/{user_idx}/tank/{tank_idx}/buy/gold", B::None, A::SignedIn,
             TankBuyGold);
  router.Add(HttpMethod::Post, "/user/{user_idx}/skin/{skin_idx}/buy", B::None, A::SignedIn, BuySkin);
  router.Add(HttpMethod::Post, "/user/{user_idx}/tank/{tank_idx}/ticket_refill", B::Required, A::SignedIn,
             TicketRefill);
}

Reply TankHandlers::TankBuyRuby(RequestContext& context) {
  // The price is looked up before the tank number is checked. That is harmless, as Buy tests the
  // uncast number and refuses one out of range whatever price was found.
  const TankRow* row = context.server.tables.Tank(static_cast<int>(context.Param("tank_idx")));
  return Buy(context, row ? row->price_ruby : 0, context.user->ruby, ResultCode::NotEnoughRuby);
}

Reply TankHandlers::TankBuyGold(RequestContext& context) {
  const int tankIdx = static_cast<int>(context.Param("tank_idx"));
  // Gold prices depend on the time of the request; with no sale row for it, the price is 0 and Buy
  // answers NotAvailable.
  const TankSaleRow* sale = context.server.tables.TankSaleAt(tankIdx, context.now);
  return Buy(context, sale ? sale->price_gold : 0, context.user->gold, ResultCode::NotEnoughGold);
}

Reply TankHandlers::BuySkin(RequestContext& context) {
  const int64_t skinIdx = context.Param("skin_idx");
  const SkinRow* skin =
      skinIdx > 0 && skinIdx <= INT32_MAX ? context.server.tables.Skin(static_cast<int>(skinIdx)) : nullptr;
  if (skin == nullptr) return Reply::Error(ResultCode::NotFound);
  UserState& user = *context.user;
  if (user.skins.count(skin->skin_idx) > 0) return Reply::Error(ResultCode::AlreadyOwned);
  // A skin is refused when its tank cannot be owned or when it has no price in either currency.
  if (skin->tank_idx > ConfigTables::kOwnableTankCount || (skin->price_gold <= 0 && skin->price_ruby <= 0)) {
    return Reply::Error(ResultCode::NotAvailable);
  }
  // Gold is tried first and rubies are the fallback. For a skin at 100 gold or 10 rubies, a user
  // with 50 gold and 12 rubies pays 10 rubies and keeps the gold.
  if (skin->price_gold > 0 && user.gold >= skin->price_gold) {
    user.gold -= skin->price_gold;
  } else if (skin->price_ruby > 0 && user.ruby >= skin->price_ruby) {
    user.ruby -= skin->price_ruby;
  } else {
    // When neither wallet is enough, the answer names rubies if the skin has a ruby price,
    // otherwise gold.
    return Reply::Error(skin->price_ruby > 0 ? ResultCode::NotEnoughRuby : ResultCode::NotEnoughGold);
  }
  user.skins.insert(skin->skin_idx);
  return Reply::Ok();
}

Reply TankHandlers::TicketRefill(RequestContext& context) {
  // The starting value matches neither refill kind, so it cannot pass as a choice.
  int type = -1;
  platform::json::JsonReader reader(context.body);
  reader.ReadInt("type", type);
  if (!reader.Ok() || (type != kRefillByAd && type != kRefillByRuby))
    return Reply::Error(ResultCode::BadRequest);
  UserTank* tank = PathTank(context);
  if (tank == nullptr) return Reply::Error(ResultCode::NotFound);
  if (tank->owned) return Reply::Error(ResultCode::AlreadyOwned);
  const ServerRules& rules = context.server.rules;
  // A tank already at the refill count is refused before anything is charged.
  if (tank->ticket >= rules.ticketRefillCount) return Reply::Error(ResultCode::NotAvailable);
  UserState& user = *context.user;
  // An ad refill costs one ads_ticket and a ruby refill the configured price; each balance is
  // tested before it is reduced.
  if (type == kRefillByAd) {
    if (user.ads_ticket <= 0) return Reply::Error(ResultCode::AdsLimit);
    --user.ads_ticket;
  } else {
    if (user.ruby < rules.ticketRefillCostRuby) return Reply::Error(ResultCode::NotEnoughRuby);
    user.ruby -= rules.ticketRefillCostRuby;
  }
  // The count is set, not added: with a refill count of 3, a tank with 1 ticket ends at 3, not 4.
  tank->ticket = rules.ticketRefillCount;
  return Reply::Ok();
}

}  // namespace devserver
