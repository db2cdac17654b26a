#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "platform/services/DeviceIdFile.h"
#include "platform/services/DeviceInfo.h"

namespace platform::services {

// Device facts of headless runs: the identifier is kept in the user data folder (DeviceIdFile),
// made on first use; the texts are fixed, plausible ones that tests may replace. The host's own
// name is never used.
class HeadlessDeviceInfo : public DeviceInfo {
 public:
  static constexpr const char* kDefaultOperatingSystem = "Android OS 13 / API-33";
  static constexpr const char* kDefaultModel = "Vorrak Headless";
  static constexpr const char* kDefaultName = "Vorrak Device";

  // An empty folder keeps the identifier in memory only.
  explicit HeadlessDeviceInfo(std::filesystem::path dataFolder);

  std::string UniqueIdentifier() override;
  std::string OperatingSystem() const override { return _operatingSystem; }
  std::string Model() const override { return _model; }
  std::string Name() const override { return _name; }

  void SetOperatingSystem(std::string text) { _operatingSystem = std::move(text); }
  void SetModel(std::string text) { _model = std::move(text); }
  void SetName(std::string text) { _name = std::move(text); }

 private:
  DeviceIdFile _file;
  std::string _identifier;
  std::string _operatingSystem = kDefaultOperatingSystem;
  std::string _model = kDefaultModel;
  std::string _name = kDefaultName;
};

}  // namespace platform::services
