#pragma once

#include <string>
#include <vector>

namespace platform::services {

// What a load asks of the advertising service.
struct AdRequest {
  std::vector<std::string> testDevices;  // ids of devices that get test ads only
};

}  // namespace platform::services
