/*
 * Checks how a damaged file is renamed out of the way so that its contents survive. Each test
 * works on real files in its own temporary directory and looks at three things: the returned path,
 * the error code and what is left on disk. On failure the path is empty, the error is set and the
 * original file keeps its text.
 */
#include "engine/core/CorruptFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using engine::CorruptFile;

namespace {

class CorruptFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test processes that run side by side out of each other's
    // directory.
    dir = fs::temp_directory_path() / ("vorrak-corrupt-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static void Write(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // next call.
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path dir;
};

TEST_F(CorruptFileTest, EverySetAsideCopyIsKeptUnderItsOwnName) {
  const fs::path file = dir / "state.txt";
  const char* expected[] = {"state.txt.corrupt", "state.txt.corrupt.1", "state.txt.corrupt.2"};
  for (int i = 0; i < 3; ++i) {
    Write(file, "bad " + std::to_string(i));
    std::error_code error;
    fs::path aside = CorruptFile::SetAside(file, error);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(aside, dir / expected[i]);
    EXPECT_FALSE(fs::exists(file));
  }
  // Read back only after the last round, so a later copy that overwrote an earlier one would show.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(dir / expected[i]), "bad " + std::to_string(i));
}

TEST_F(CorruptFileTest, ARenameThatFailsReportsItsReason) {
  // One more suffix makes the name longer than a file name may be.
  const fs::path file = dir / std::string(250, 'p');
  Write(file, "bad");
  std::error_code error;
  // 250 characters plus the 8 of ".corrupt" make 258, over the usual limit of 255.
  EXPECT_EQ(CorruptFile::SetAside(file, error), fs::path());
  EXPECT_TRUE(error);
  EXPECT_EQ(Read(file), "bad");
}

TEST_F(CorruptFileTest, NamesRunOutAfterTheLastNumber) {
  const fs::path file = dir / "state.txt";
  // The unnumbered name and numbers 1 to kMaximumCopies - 1 take up all kMaximumCopies names.
  Write(fs::path(file) += ".corrupt", "");
  for (int i = 1; i < CorruptFile::kMaximumCopies; ++i)
    Write(fs::path(file) += ".corrupt." + std::to_string(i), "");
  Write(file, "bad");
  std::error_code error;
  EXPECT_EQ(CorruptFile::SetAside(file, error), fs::path());
  EXPECT_EQ(error, std::errc::file_exists);
  EXPECT_EQ(Read(file), "bad");
}

}  // namespace
