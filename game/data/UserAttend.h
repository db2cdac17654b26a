#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// Daily attendance.
class UserAttend : public WebProtocolModel {
 public:
  explicit UserAttend(const Json& object);

  int32_t attend_count = 0;  // days attended
  bool attend_now = false;   // a daily reward is waiting today
};
