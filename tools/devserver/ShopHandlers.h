#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// ShopBuy (POST /user/{user_idx}/shop/{shop_idx}, body "receipt", "os"). A pack without a product id is
// bought with its ruby price. A store product needs a receipt, which this development server cannot
// verify: any non-empty receipt is taken, once on the whole server (the same account sending it again
// is answered success and granted nothing; another account is refused with AlreadyReceived); the
// starter and veteran packs can be bought once per account.
struct ShopHandlers {
  static constexpr size_t kMaxReceiptBytes = 16 * 1024;

  static void Register(Router& router);
  static Reply ShopBuy(RequestContext& context);
};

}  // namespace devserver
