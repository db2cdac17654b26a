/*
 * Holds one ruby sale's index, rate and begin and end times, parsed at construction.
 */
#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// A ruby sale.
class EventRubySale : public WebProtocolModel {
 public:
  explicit EventRubySale(const Json& object);

  int32_t ruby_idx = 0;
  float rate = 0;
  DateTime begin_at;
  DateTime end_at;
};
