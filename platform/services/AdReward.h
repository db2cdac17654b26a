#pragma once

#include <string>

namespace platform::services {

// What a rewarded video grants, as the advertising service reports it.
struct AdReward {
  std::string type;
  double amount = 0;
};

}  // namespace platform::services
