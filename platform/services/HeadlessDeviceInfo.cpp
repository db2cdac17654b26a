/*
 * Gets the identifier through the file object on first request and answers later requests from the
 * kept copy.
 */
#include "platform/services/HeadlessDeviceInfo.h"

#include <utility>

namespace platform::services {

HeadlessDeviceInfo::HeadlessDeviceInfo(std::filesystem::path dataFolder) : _file(std::move(dataFolder)) {}

std::string HeadlessDeviceInfo::UniqueIdentifier() {
  if (_identifier.empty()) _identifier = _file.LoadOrCreate();
  return _identifier;
}

}  // namespace platform::services
