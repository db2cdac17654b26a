/*
 * Finds or makes the device id, with LoadOrCreate directing the steps. Read tells three cases
 * apart: no file, a valid id, or other content; only the last goes through SetAside, whose result
 * decides whether Write may run. Without a folder the path is empty, so Read finds nothing and
 * Write does nothing. Nothing is cached in the object, so in that case each call makes a different
 * id and the caller must keep the first.
 */
#include "platform/services/DeviceIdFile.h"

#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <fstream>
#include <system_error>

#include "engine/core/CorruptFile.h"
#include "engine/core/Log.h"

namespace platform::services {
namespace {

// A larger file cannot hold an identifier; reading stops here.
constexpr std::streamsize kMaximumFileSize = 256;

// Strips the newline that Write adds. Leading white space stays and makes the id invalid. The cast
// matters because isspace is undefined for negative values.
std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

}  // namespace

DeviceIdFile::DeviceIdFile(std::filesystem::path dataFolder) {
  if (!dataFolder.empty()) _file = dataFolder / kFileName;
}

std::string DeviceIdFile::LoadOrCreate() const {
  std::optional<std::string> stored = Read();
  if (stored && IsValid(*stored)) return *stored;
  // A file that stays where it is must not be replaced.
  bool writable = !stored || SetAside();
  std::optional<std::string> created = Generate();
  if (!created) {
    engine::Log::Error("services", "no device id could be made: the random source failed");
    return {};
  }
  if (writable) {
    Write(*created);
  } else {
    engine::Log::Error("services", "the device id lasts for this run only");
  }
  return *created;
}

// Upper-case digits pass too, though Generate writes lower case; a stored id is returned as it
// stands.
bool DeviceIdFile::IsValid(std::string_view identifier) {
  if (identifier.size() != kLength) return false;
  for (char c : identifier) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::optional<std::string> DeviceIdFile::Generate() {
  std::array<unsigned char, kLength / 2> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : bytes) {
    // High half first: the byte 0xa7 becomes "a7", so 16 bytes give 32 digits.
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0f];
  }
  return text;
}

std::optional<std::string> DeviceIdFile::Read() const {
  std::error_code error;
  if (_file.empty() || !std::filesystem::exists(_file, error)) return std::nullopt;
  std::ifstream in(_file, std::ios::binary);
  std::string text(kMaximumFileSize, '\0');
  in.read(text.data(), kMaximumFileSize);
  // Reaching the end early is normal and sets no badbit: an id with its newline gives 33 bytes,
  // trimmed to 32. A file that cannot be opened gives 0 bytes, hence an empty, invalid text.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) return std::string();  // unreadable: handled like a file without an id
  return Trimmed(std::move(text));
}

// Kept rather than replaced: it may be a guest's only way back to an account.
bool DeviceIdFile::SetAside() const {
  std::error_code error;
  std::filesystem::path aside = engine::CorruptFile::SetAside(_file, error);
  if (error) {
    engine::Log::Error("services", "the device id file does not hold an id and could not be set aside (" +
                                       error.message() + "); it is kept, making a new id");
    return false;
  }
  engine::Log::Warning("services", "the device id file does not hold an id; set aside as " + aside.string() +
                                       ", making a new id");
  return true;
}

void DeviceIdFile::Write(const std::string& identifier) const {
  if (_file.empty()) return;
  auto temporary = _file;
  // Beside the target, so the rename stays within one file system.
  temporary += ".tmp";
  std::error_code error;
  std::filesystem::create_directories(_file.parent_path(), error);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // Access is narrowed before the id is written, while the file is still empty.
    std::filesystem::permissions(
        temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
    out << identifier << '\n';
    // Pushes the buffered text out now, so that a full disk shows in the check below and the old
    // file is left untouched.
    out.flush();
    if (!out.good()) {
      engine::Log::Error("services", "the device id could not be written to " + temporary.string() +
                                         "; it lasts for this run only");
      return;
    }
  }
  // The block above has closed the stream, which some platforms require before a rename.
  std::filesystem::rename(temporary, _file, error);
  if (error) {
    engine::Log::Error("services", "the device id file could not be replaced (" + error.message() +
                                       "); the id lasts for this run only");
  }
}

}  // namespace platform::services
