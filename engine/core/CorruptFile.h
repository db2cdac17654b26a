#pragma once

#include <filesystem>
#include <system_error>

namespace engine {

// Moves a file that cannot be read out of the way under a name no earlier copy holds, so every
// bad copy stays for a look later: "<file>.corrupt", then "<file>.corrupt.1", "<file>.corrupt.2"...
// One process owns the folder, so a free name stays free until the rename.
class CorruptFile {
 public:
  static constexpr int kMaximumCopies = 1000;  // set-aside copies of one file

  // The name the file now has; empty, with the reason in `error`, when it stays where it was.
  static std::filesystem::path SetAside(const std::filesystem::path& file, std::error_code& error);

 private:
  static std::filesystem::path CopyName(const std::filesystem::path& file, int number);
};

}  // namespace engine
