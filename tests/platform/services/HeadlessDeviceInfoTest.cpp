/*
 * Checks how the headless device identifier is made, stored and recovered. The first request reads
 * the device_id file in the data folder or creates it, and later objects on the same folder must
 * return the same text. Content that is no identifier is moved to a .corrupt name before a new one
 * is written; if that move or the write fails, the identifier holds for the current object only.
 * The tests also watch the log, because the identifier itself must not appear there.
 */
#include "platform/services/HeadlessDeviceInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/CorruptFile.h"
#include "engine/core/Log.h"

namespace platform::services {
namespace {

namespace fs = std::filesystem;

class HeadlessDeviceInfoTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folder. It is emptied first because an aborted run never reaches TearDown and process ids
    // are reused.
    dir = fs::temp_directory_path() / ("vorrak-device-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Reads in binary mode so that line endings are compared byte for byte. A file that cannot be
  // opened reads as an empty string.
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Searches each line as Log::Format renders it, which covers more than the bare message.
  bool AnyLineHolds(const engine::LogCapture& log, const std::string& text) {
    for (const engine::LogLine& line : log.Lines()) {
      if (engine::Log::Format(line).find(text) != std::string::npos) return true;
    }
    return false;
  }

  fs::path dir;
};

TEST_F(HeadlessDeviceInfoTest, TheIdIsMadeOnceAndKeptAcrossRunsWithoutEverBeingLogged) {
  engine::LogCapture log;
  std::string first;
  {
    // The block ends the first object's life, so the later one can only learn the identifier from
    // the file.
    HeadlessDeviceInfo device(dir);
    first = device.UniqueIdentifier();
    EXPECT_EQ(device.UniqueIdentifier(), first);
  }
  EXPECT_EQ(first.size(), 32u);
  EXPECT_TRUE(DeviceIdFile::IsValid(first));
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Read(dir / "device_id"), first + "\n");
  EXPECT_FALSE(fs::exists(dir / "device_id.tmp"));
  // The file must carry no permission bit for group or others, so other ordinary accounts cannot
  // read the identifier.
  const fs::perms perms = fs::status(dir / "device_id").permissions();
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

  HeadlessDeviceInfo nextRun(dir);
  EXPECT_EQ(nextRun.UniqueIdentifier(), first);
  EXPECT_FALSE(AnyLineHolds(log, first));
}

TEST_F(HeadlessDeviceInfoTest, EveryDeviceGetsItsOwnId) {
  std::set<std::string> ids;
  // An empty path leaves the objects no folder to share. The set drops duplicates, so a size of 20
  // means that no two identifiers were equal.
  for (int i = 0; i < 20; ++i) ids.insert(HeadlessDeviceInfo({}).UniqueIdentifier());
  EXPECT_EQ(ids.size(), 20u);
}

TEST_F(HeadlessDeviceInfoTest, AStoredIdIsReadAsItStands) {
  // The line ending is stripped but the letter case stays: 34 bytes in the file come back as 32
  // characters, capitals included.
  std::ofstream(dir / "device_id") << "0123456789ABCDEF0123456789abcdef\r\n";
  EXPECT_EQ(HeadlessDeviceInfo(dir).UniqueIdentifier(), "0123456789ABCDEF0123456789abcdef");
}

TEST_F(HeadlessDeviceInfoTest, AFileWithoutAnIdIsSetAsideNotOverwritten) {
  // The rows with 31 and 33 digits miss the required 32 by one on either side. The others are
  // plain text, non-hex letters, a very large file and an empty one.
  for (const std::string& content : {std::string("not an id"), std::string(31, 'a'), std::string(33, 'a'),
                                     std::string(40, 'g'), std::string(100000, '0'), std::string()}) {
    SCOPED_TRACE(content.substr(0, 40));
    // Without this the name would still be taken by the previous round, the new copy would get a
    // numbered suffix, and the comparison below would read old content.
    fs::remove(dir / "device_id.corrupt");
    std::ofstream(dir / "device_id", std::ios::binary | std::ios::trunc) << content;
    engine::LogCapture log;
    const std::string id = HeadlessDeviceInfo(dir).UniqueIdentifier();
    EXPECT_TRUE(DeviceIdFile::IsValid(id));
    EXPECT_EQ(Read(dir / "device_id.corrupt"), content);
    EXPECT_EQ(Read(dir / "device_id"), id + "\n");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "set aside"));
  }
}

TEST_F(HeadlessDeviceInfoTest, SecondCorruptIdFileKeepsTheFirstSetAsideCopy) {
  for (const char* content : {"first bad id", "second bad id"}) {
    std::ofstream(dir / "device_id", std::ios::binary | std::ios::trunc) << content;
    EXPECT_TRUE(DeviceIdFile::IsValid(HeadlessDeviceInfo(dir).UniqueIdentifier()));
  }
  EXPECT_EQ(Read(dir / "device_id.corrupt"), "first bad id");
  EXPECT_EQ(Read(dir / "device_id.corrupt.1"), "second bad id");
}

TEST_F(HeadlessDeviceInfoTest, IdFileThatCannotBeSetAsideIsKeptAndTheFailureLogged) {
  // Every set-aside name is taken, so the bad file cannot move.
  std::ofstream(dir / "device_id.corrupt") << "";
  // The unnumbered name counts as one copy, so the suffixes stop at kMaximumCopies - 1.
  for (int i = 1; i < engine::CorruptFile::kMaximumCopies; ++i)
    std::ofstream(dir / ("device_id.corrupt." + std::to_string(i))) << "";
  std::ofstream(dir / "device_id", std::ios::binary) << "not an id";
  engine::LogCapture log;
  const std::string id = HeadlessDeviceInfo(dir).UniqueIdentifier();
  EXPECT_TRUE(DeviceIdFile::IsValid(id));
  // The new identifier is not written over the bad file, which is why it cannot outlast this run.
  EXPECT_EQ(Read(dir / "device_id"), "not an id");
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "set aside as"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be set aside"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "lasts for this run only"));
}

TEST_F(HeadlessDeviceInfoTest, AFolderThatCannotHoldTheFileStillGivesAStableIdForTheRun) {
  // A regular file at the folder's path blocks creation below it for every user, whereas a
  // read-only folder would not stop a test run as root.
  const fs::path blocked = dir / "blocked";
  std::ofstream(blocked) << "a file where the data folder should be";
  engine::LogCapture log;
  HeadlessDeviceInfo device(blocked);
  const std::string id = device.UniqueIdentifier();
  EXPECT_TRUE(DeviceIdFile::IsValid(id));
  EXPECT_EQ(device.UniqueIdentifier(), id);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "lasts for this run only"));
  EXPECT_FALSE(AnyLineHolds(log, id));
}

TEST_F(HeadlessDeviceInfoTest, TextsAreFixedAndSettable) {
  HeadlessDeviceInfo device(dir);
  EXPECT_EQ(device.OperatingSystem(), "Android OS 13 / API-33");
  EXPECT_EQ(device.Model(), "Vorrak Headless");
  EXPECT_EQ(device.Name(), "Vorrak Device");
  device.SetOperatingSystem("iOS 16.4");
  device.SetModel("iPhone14,2");
  device.SetName("Jae's phone");
  EXPECT_EQ(device.OperatingSystem(), "iOS 16.4");
  EXPECT_EQ(device.Model(), "iPhone14,2");
  EXPECT_EQ(device.Name(), "Jae's phone");
  EXPECT_FALSE(fs::exists(dir / "device_id"));  // made on first use only
}

}  // namespace
}  // namespace platform::services
