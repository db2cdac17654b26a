#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// Tanks and skins: TankBuy (POST /user/{user_idx}/tank/{tank_idx}/buy/ruby at the tank's ruby price, or
// .../buy/gold at the price of a running tank sale), BuySkin (POST /user/{user_idx}/skin/{skin_idx}/buy,
// paid in gold when the skin has a gold price the user can pay, else in rubies) and TankTicketRefill
// (POST /user/{user_idx}/tank/{tank_idx}/ticket_refill: fuel tickets of a tank not owned, for an ad or
// for rubies).
struct TankHandlers {
  static void Register(Router& router);

  static Reply TankBuyRuby(RequestContext& context);
  static Reply TankBuyGold(RequestContext& context);
  static Reply BuySkin(RequestContext& context);
  static Reply TicketRefill(RequestContext& context);
};

}  // namespace devserver
