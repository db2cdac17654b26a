/*
 * Handles shop purchases along two paths, chosen by whether the shop row has a product id. Without
 * one the price is taken from the user's rubies; with one a receipt is needed, and its hash is
 * recorded in the UserStore before anything is granted. Refusals come before any change to the
 * user's state.
 */
#include "tools/devserver/ShopHandlers.h"

#include "platform/json/JsonReader.h"

namespace devserver {
namespace {

Reply BuyWithRubies(UserState& user, const ShopRow& shop) {
  if (user.ruby < shop.price_ruby) return Reply::Error(ResultCode::NotEnoughRuby);
  user.ruby -= shop.price_ruby;
  AddClamped(user.gold, shop.reward_gold);
  return Reply::Ok();
}

// The package flag of the shop row, or nullptr for an ordinary pack.
bool* PackageFlag(UserState& user, const ServerRules& rules, int shopIdx) {
  // Returns a pointer into the user's state, so the caller can test the flag and later set it.
  if (shopIdx == rules.starterPackShopIdx) return &user.package_1;
  if (shopIdx == rules.veteranPackShopIdx) return &user.package_2;
  return nullptr;
}

}  // namespace

void ShopHandlers::Register(Router& router) {
  router.Add(HttpMethod::Post, "/user/{user_idx}/shop/{shop_idx}", Router::Body::Required,
             Router::Access::SignedIn, ShopBuy);
}

Reply ShopHandlers::ShopBuy(RequestContext& context) {
  std::string receipt, os;
  platform::json::JsonReader reader(context.body);
  reader.ReadString("receipt", receipt);
  reader.ReadString("os", os);
  if (!reader.Ok() || receipt.size() > kMaxReceiptBytes) return Reply::Error(ResultCode::BadRequest);
  const int64_t shopIdx = context.Param("shop_idx");
  // The range is tested before the cast, because a larger number would be narrowed and could match
  // a different row.
  const ShopRow* shop =
      shopIdx > 0 && shopIdx <= INT32_MAX ? context.server.tables.Shop(static_cast<int>(shopIdx)) : nullptr;
  if (shop == nullptr) return Reply::Error(ResultCode::NotFound);
  UserState& user = *context.user;
  if (shop->product_id.empty()) return BuyWithRubies(user, *shop);
  if (receipt.empty()) return Reply::Error(ResultCode::BadRequest);
  UserStore& store = context.store;
  const std::string receiptHash = store.HashSecret("receipt", receipt);
  // This must come before the package test. A retried starter pack purchase has its flag set
  // already and would otherwise be answered AlreadyOwned instead of success.
  if (const auto holder = store.ReceiptHolder(receiptHash)) {
    // A retry of this account's own purchase is answered again; another account's receipt pays nothing.
    return *holder == context.userIdx ? Reply::Ok() : Reply::Error(ResultCode::AlreadyReceived);
  }
  bool* package = PackageFlag(user, context.server.rules, shop->shop_idx);
  if (package != nullptr && *package) return Reply::Error(ResultCode::AlreadyOwned);
  // The receipt is recorded before the reward, so a failed write grants nothing.
  if (!store.AddReceipt(receiptHash, context.userIdx, context.now))
    return Reply::Error(ResultCode::ServerError);
  if (package != nullptr) *package = true;
  // Widening to 64 bits first keeps the sum of reward and bonus from overflowing int before it is
  // clamped.
  AddClamped(user.ruby, int64_t{shop->reward_ruby} + shop->bonus);
  AddClamped(user.gold, shop->reward_gold);
  return Reply::Ok();
}

}  // namespace devserver
