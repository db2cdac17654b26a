// Applying the configuration reply: the maintenance time, the patch note and the ruby sale.
#include <gtest/gtest.h>

#include <vector>

#include "game/app/title/ConfigApplier.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/net/protocol/GetConfig.h"
#include "tests/game/app/title/TitleFixture.h"

namespace titletest {
namespace {

using Json = platform::json::Json;

// The expected times are built from this instant, so they can be compared exactly.
const DateTime kNow = *DateTime::FromParts(2024, 5, 1, 12, 30, 0);

// Holds the clock at kNow during a test and resets it afterwards, because the clock outlives the
// test. Each test has its own copy of the configuration data and may change it before parsing.
class ConfigApplierTest : public testing::Test {
 protected:
  ConfigApplierTest() {
    DateTime::SetClock([] { return kNow; });
  }
  ~ConfigApplierTest() override { DateTime::SetClock({}); }

  // Builds one-hour windows from start offsets in seconds, through the same kind of JSON row a
  // reply carries: 3000 gives a window from 3000 to 6600.
  static std::vector<ServiceMaintenance> Windows(std::vector<int64_t> begins) {
    std::vector<ServiceMaintenance> windows;
    for (int64_t begin : begins) {
      Json row = Json::object();
      row["begin_second"] = begin;
      row["end_second"] = begin + 3600;
      windows.emplace_back(row);
    }
    return windows;
  }
  static WebProtocol::ToClient::GetConfig Parse(const Json& data) {
    WebProtocol::ToClient::GetConfig reply;
    // EXPECT rather than ASSERT, since a fatal check cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(reply.ProcessResponse(data));
    return reply;
  }

  Json config = LoadFixture("get_config_data.json");
};

TEST_F(ConfigApplierTest, TheNearestAnnouncedMaintenanceOrNoneForTenYears) {
  const DateTime none = kNow.Date().AddYears(10);
  struct Case {
    std::vector<int64_t> begins;
    DateTime expected;
  };
  // The third row holds three starts: 100,000,000 is at the limit and drops out, and 3000 is
  // nearer than 5000, so the result is kNow plus 3000 s. The last row is one second below the
  // limit and is still taken.
  const Case cases[] = {
      {{}, none},
      {{0, -5}, none},  // only positive starts count
      {{5000, 3000, 100'000'000}, kNow.AddSeconds(3000)},
      {{100'000'000, int64_t{1} << 40}, none},  // 100,000,000 s or more is never taken
      {{99'999'999}, kNow.AddSeconds(99'999'999)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConfigApplier::MaintenanceTime(Windows(c.begins)), c.expected) << c.begins.size() << " windows";
  }
}

TEST_F(ConfigApplierTest, OnlyTheLastPatchNoteAndTheFirstRubySaleAreKept) {
  // A copy of an existing note keeps the fields the test does not care about valid.
  Json second = config["patch_note"][0];
  second["pid"] = 2;
  second["note"] = "newest";
  config["patch_note"].push_back(second);
  Json laterSale = config["event_ruby_sale"][0];
  // Only the start of the copied sale moves, so a start in 2030 below would mean the second sale
  // had won.
  laterSale["begin_at"]["Time"] = "2030-01-01T00:00:00";
  config["event_ruby_sale"].push_back(laterSale);
  ConfigApplier::Apply(Parse(config));
  EXPECT_EQ(GameConfig::_pathNoteString, "newest");
  EXPECT_EQ(GameData::_rubySaleEventStartTime, *DateTime::FromParts(2024, 1, 1));
  EXPECT_EQ(GameData::_rubySaleEventEndTime, *DateTime::FromParts(2024, 1, 8));
  EXPECT_EQ(GameData::_maintenanceDateTime, kNow.AddSeconds(3600));

  // Without patch notes the previous text stays.
  config["patch_note"] = Json::array();
  // Runs on the static state the first Apply left behind, which is how the kept text can be seen.
  ConfigApplier::Apply(Parse(config));
  EXPECT_EQ(GameConfig::_pathNoteString, "newest");
}

TEST_F(ConfigApplierTest, TankValuesLandInTheEntriesTheSkinTablesMake) {
  ConfigApplier::Apply(Parse(config));
  // Stops the test here if the list is too short, before entry 0 is read.
  ASSERT_GE(GameConfig::_tankStatList->size(), 6u);
  EXPECT_FLOAT_EQ(GameConfig::_tankStatList[0]._maxHp,
                  static_cast<float>(config["tanks"][0]["hp"].get<int>()));
  EXPECT_EQ(GameConfig::_requiredTankTotalExp[1], config["tank_levels"][1]["require_exp"].get<int64_t>());
}

}  // namespace
}  // namespace titletest
