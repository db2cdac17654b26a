/*
 * Renames a file to the first free name in a numbered series. A taken name moves the search on,
 * while any other failure ends it at once, with an empty path and the reason in the error code.
 */
#include "engine/core/CorruptFile.h"

#include <string>

namespace engine {

std::filesystem::path CorruptFile::SetAside(const std::filesystem::path& file, std::error_code& error) {
  error.clear();
  for (int number = 0; number < kMaximumCopies; ++number) {
    std::filesystem::path aside = CopyName(file, number);
    // Does not follow links, so a dangling link still counts as a taken name.
    std::filesystem::file_status status = std::filesystem::symlink_status(aside, error);
    if (status.type() != std::filesystem::file_type::not_found) {
      if (error) return {};
      continue;  // an earlier copy (or anything else) has this name
    }
    std::filesystem::rename(file, aside, error);
    return error ? std::filesystem::path() : aside;
  }
  error = std::make_error_code(std::errc::file_exists);
  return {};
}

std::filesystem::path CorruptFile::CopyName(const std::filesystem::path& file, int number) {
  std::string suffix = ".corrupt";
  if (number > 0) {
    suffix += '.';
    suffix += std::to_string(number);
  }
  std::filesystem::path name = file;
  name += suffix;
  return name;
}

}  // namespace engine
