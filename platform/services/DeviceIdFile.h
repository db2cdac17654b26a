#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::services {

// The device identifier kept in the file "device_id" of the user data folder: 32 hex digits on one
// line, written atomically (temporary file, flush, rename), readable by the user only. A file that
// holds anything else is set aside under a name no earlier copy holds, never overwritten, and a new
// identifier is made (kept for the run only when the file cannot be moved). The value is never logged.
class DeviceIdFile {
 public:
  static constexpr const char* kFileName = "device_id";
  static constexpr size_t kLength = 32;

  // An empty folder keeps the identifier in memory only.
  explicit DeviceIdFile(std::filesystem::path dataFolder);

  // The stored identifier, or a new one, stored when the folder allows; empty when no random source
  // answered.
  std::string LoadOrCreate() const;

  static bool IsValid(std::string_view identifier);
  // 128 random bits from the system's cryptographic source; nullopt when it fails.
  static std::optional<std::string> Generate();

 private:
  // The file's text without trailing white space; nullopt when there is no file.
  std::optional<std::string> Read() const;
  // False (logged) when the file stays where it is.
  bool SetAside() const;
  void Write(const std::string& identifier) const;

  std::filesystem::path _file;
};

}  // namespace platform::services
