#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// A maintenance window, in seconds from now.
class ServiceMaintenance : public WebProtocolModel {
 public:
  explicit ServiceMaintenance(const Json& object);

  int64_t begin_second = 0;
  int64_t end_second = 0;
};
