#pragma once

#include <string>

namespace platform::services {

// What the platform reports about the device.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;

  // A random 128-bit id in 32 hex digits, made at the app's first run and kept by the app; not a
  // hardware id. A guest's only identity: never log it. Empty only while no random source answers.
  virtual std::string UniqueIdentifier() = 0;
  virtual std::string OperatingSystem() const = 0;
  virtual std::string Model() const = 0;
  // Often the owner's name: keep it out of the log.
  virtual std::string Name() const = 0;
};

}  // namespace platform::services
