#pragma once

#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace devserver {

// One JSON file of the server's content folder.
struct ContentFile {
  // Files past this size are refused; the tables are a few kilobytes.
  static constexpr size_t kMaxBytes = 4 * 1024 * 1024;

  // The file's top-level object; nullopt, with an error line naming the file, when it is missing,
  // too big, not JSON or not an object.
  static std::optional<platform::json::Json> ReadObject(const std::string& directory,
                                                        const std::string& name);
};

}  // namespace devserver
