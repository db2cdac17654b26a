#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// Ad-funded bonuses; the times are seconds from now.
class UserAds : public WebProtocolModel {
 public:
  explicit UserAds(const Json& object);

  int32_t ads_double = 0;
  int32_t ads_ticket = 0;                  // ad-funded fuel refills left
  int64_t double_ticket_reset_second = 0;  // until the refill count resets
  int64_t exp_second = 0;                  // until the double-experience bonus ends
  int64_t coin_second = 0;                 // until the gold-rush bonus ends
};
