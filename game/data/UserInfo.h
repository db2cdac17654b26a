#pragma once

#include <cstdint>
#include <string>

#include "game/data/WebProtocolModel.h"

// The user's profile and wallet.
class UserInfo : public WebProtocolModel {
 public:
  explicit UserInfo(const Json& object);

  std::string battle_tag;  // shown after "#"
  std::string nickname;
  int32_t nickname_ticket = 0;  // free nickname changes left
  int32_t ruby = 0;
  int32_t gold = 0;
};
