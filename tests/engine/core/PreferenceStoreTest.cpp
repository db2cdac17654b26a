/*
 * Drives a preference store through its backing file: each test gets an empty directory, lets a
 * store write the file or plants bad content in it, then builds another store on the same path to
 * see what was kept. Some tests read back through a second store while the first is still alive,
 * so a set or delete has to be on disk by the time the call returns. Captured log lines tell apart
 * a corrupt file that was moved away, one that could not be moved, and a refused key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keep tests that run in parallel out of each other's directories.
    dir = fs::temp_directory_path() / ("vorrak-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "preferences.txt";
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path dir, file;
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestart) {
  {
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("IsCheckTerm", 7), 7);
    store.SetInt("IsCheckTerm", 1);
    store.SetInt("SeletectedSkinListIndex_3", -2);
  }
  // The first store is gone by now, so these values can only come from the file.
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetInt("IsCheckTerm", 0), 1);
  EXPECT_EQ(reopened.GetInt("SeletectedSkinListIndex_3", 0), -2);
  EXPECT_TRUE(reopened.HasKey("IsCheckTerm"));
  reopened.DeleteKey("IsCheckTerm");
  EXPECT_FALSE(PreferenceStore(file).HasKey("IsCheckTerm"));
}

TEST_F(PreferenceStoreTest, WriteInterruptedBeforeTheRenameKeepsTheLastGoodFile) {
  {
    PreferenceStore store(file);
    store.SetInt("SelectedTankType", 4);
  }
  // A crash after writing the temporary file but before the rename leaves a partial one.
  Write(fs::path(file) += ".tmp", "vorrak-preferences 1\nSelectedTankType\t");
  PreferenceStore reopened(file);
  // Reading 4 shows that the leftover temporary file is ignored; the next set must then succeed
  // with that leftover still in place.
  EXPECT_EQ(reopened.GetInt("SelectedTankType", 0), 4);
  reopened.SetInt("SelectedTankType", 5);
  EXPECT_EQ(PreferenceStore(file).GetInt("SelectedTankType", 0), 5);
}

TEST_F(PreferenceStoreTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
  // In order: no header line, a value that is not a number, an entry without a tab, and a number
  // above 2147483647, the largest 32-bit int.
  const char* corruptions[] = {"garbage", "vorrak-preferences 1\nkey\tnot-a-number\n",
                               "vorrak-preferences 1\nno-tab-here\n",
                               "vorrak-preferences 1\nbig\t99999999999\n"};
  for (const char* text : corruptions) {
    Write(file, text);
    // Capture has to begin before the store is built, because the constructor reads the file and
    // logs the warning.
    engine::LogCapture log;
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("key")) << text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "corrupt")) << text;
    // The path is copied first because += appends in place and would otherwise change the
    // fixture's own path.
    EXPECT_TRUE(fs::exists(fs::path(file) += ".corrupt")) << text;
    store.SetInt("fresh", 1);
    EXPECT_EQ(PreferenceStore(file).GetInt("fresh", 0), 1);
    fs::remove(file);
  }
}

TEST_F(PreferenceStoreTest, SecondCorruptFileKeepsTheFirstSetAsideCopy) {
  for (const char* text : {"first garbage", "second garbage"}) {
    Write(file, text);
    // Building the store is enough to move the bad file aside; nothing has to be set.
    PreferenceStore store(file);
  }
  EXPECT_EQ(Read(fs::path(file) += ".corrupt"), "first garbage");
  EXPECT_EQ(Read(fs::path(file) += ".corrupt.1"), "second garbage");
}

TEST_F(PreferenceStoreTest, SetAsideThatFailsIsLoggedAsAFailure) {
  // ".corrupt" makes this name longer than a file name may be, so the rename fails.
  file = dir / std::string(250, 'p');
  // The name's 250 characters fit the usual 255-byte limit, so this write works, but the 8 more of
  // ".corrupt" make 258.
  Write(file, "garbage");
  engine::LogCapture log;
  PreferenceStore store(file);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "set aside as"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be set aside"));
  EXPECT_EQ(Read(file), "garbage");
}

TEST_F(PreferenceStoreTest, KeysThatWouldBreakTheFileAreRefused) {
  PreferenceStore store(file);
  engine::LogCapture log;
  // An entry is one line of key, tab and value, so a line break inside a key would split it in
  // two.
  store.SetInt("bad\nkey", 1);
  store.SetInt("", 1);
  EXPECT_FALSE(store.HasKey("bad\nkey"));
  EXPECT_EQ(log.Count("preference key refused"), 2);
}

}  // namespace
