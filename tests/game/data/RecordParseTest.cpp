// Every record against the strict-parse rules: a good object parses, and each key, made absent,
// null or of the wrong kind, fails the record at that key.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/Booty.h"
#include "game/data/ConfigAchievement.h"
#include "game/data/ConfigLeague.h"
#include "game/data/ConfigLeagueTier.h"
#include "game/data/ConfigSeason.h"
#include "game/data/ConfigShop.h"
#include "game/data/ConfigSkillLevel.h"
#include "game/data/ConfigSkillTier.h"
#include "game/data/ConfigSkills.h"
#include "game/data/ConfigTank.h"
#include "game/data/ConfigTankLevel.h"
#include "game/data/ConfigTankRotation.h"
#include "game/data/ConfigTankSkin.h"
#include "game/data/EventRubySale.h"
#include "game/data/EventTankSale.h"
#include "game/data/ServiceMaintenance.h"
#include "game/data/ServicePatchNote.h"
#include "game/data/SkillIdxCount.h"
#include "game/data/TankIdxCount.h"
#include "game/data/UserAchievement.h"
#include "game/data/UserAds.h"
#include "game/data/UserAttend.h"
#include "game/data/UserBooties.h"
#include "game/data/UserInfo.h"
#include "game/data/UserPackage.h"
#include "game/data/UserRank.h"
#include "game/data/UserSeasonStats.h"
#include "game/data/UserSkills.h"
#include "game/data/UserStats.h"
#include "game/data/UserTankSkin.h"
#include "game/data/UserTankStats.h"
#include "game/data/UserTutorial.h"
#include "platform/json/JsonText.h"
#include "tests/testkit/replies/ReplyRecords.h"

namespace {

using platform::json::Json;
using platform::json::JsonText;

using Kind = testkit::ReplyRecords::Kind;
using Field = testkit::ReplyRecords::Field;
using testkit::ReplyRecords;

// What remains of a record once it has been built. The error is copied into a string because the
// record itself is gone when the builder returns.
struct Outcome {
  bool valid;
  std::string error;
};

// One record type under test. The good object must contain each key in the table, since the cases
// below start from it and damage one or more keys.
struct RecordCase {
  const char* name;
  const char* good;
  std::vector<Field> keys;  // in the order the record reads them
  std::function<Outcome(const Json&)> build;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to show a failing
// case by name; without it the struct would be printed as raw bytes.
void PrintTo(const RecordCase& recordCase, std::ostream* out) {
  *out << recordCase.name;
}

// Hides the record type behind a common function signature, so a single parameterized suite can
// run against classes that need not share a base. The record only has to be constructible from
// Json and offer IsValid() and ParseError().
template <typename Record>
std::function<Outcome(const Json&)> Build() {
  return [](const Json& object) {
    const Record record(object);
    return Outcome{record.IsValid(), record.ParseError()};
  };
}

// Text that does not parse is reported as a failure together with the text itself, and the caller
// carries on with a null value instead of an exception.
Json Parse(const std::string& text) {
  std::optional<Json> json = JsonText::Parse(text);
  EXPECT_TRUE(json.has_value()) << text;
  return json.value_or(Json());
}

// The error names the key itself, a member of it ("begin_at.Time") or an element ("detail[0]").
bool NamesKey(const std::string& error, const std::string& key) {
  // rfind with position 0 tests for a prefix. The added "." or "[" marks where the key ends; a
  // bare prefix test would let an error at "move_speed2" count as one at "move_speed".
  return error == key || error.rfind(key + ".", 0) == 0 || error.rfind(key + "[", 0) == 0;
}

// A replacement value for one key, with the verdict expected when the rest of the object is good.
struct Mutation {
  const char* value;  // JSON text
  bool valid;
};

// Values a key of each kind meets, and whether the record still parses.
std::vector<Mutation> MutationsOf(Kind kind) {
  switch (kind) {
    // The limits of 32 bits are tried from both sides: 2147483647 passes and 2147483648 fails. 5.0
    // and 1e3 are whole numbers but written as floats, so they fail too.
    case Kind::Int:
      return {{"null", false},        {"\"5\"", false},     {"5.0", false},
              {"1e3", false},         {"true", false},      {"2147483648", false},
              {"-2147483649", false}, {"2147483647", true}, {"-2147483648", true}};
    // 4294967296 passes here though it is too large for Int. The value one above the 64-bit
    // maximum must fail and not wrap or turn into a float.
    case Kind::Int64:
      return {{"null", false},
              {"\"5\"", false},
              {"5.0", false},
              {"9223372036854775808", false},
              {"4294967296", true},
              {"9223372036854775807", true},
              {"-9223372036854775808", true}};
    // Integer literals are welcome for a float. 1e39 fits a double but exceeds the largest float,
    // about 3.4e38, so it must fail instead of becoming infinity.
    case Kind::Float:
      return {{"null", false}, {"\"5\"", false}, {"true", false},
              {"1e39", false}, {"5", true},      {"-2.5", true}};
    // Only the JSON literals count: neither 1 nor the string "true" is converted.
    case Kind::Bool:
      return {{"null", false}, {"1", false}, {"\"true\"", false}, {"false", true}};
    // An empty string is a value, unlike null, and text outside ASCII must pass as well.
    case Kind::Text:
      return {{"null", false}, {"5", false}, {"{}", false}, {"\"\"", true}, {"\"탱크\"", true}};
    // A date is an object whose Time member is a string, so a bare date string fails. The calendar
    // is checked too: 2024 is a leap year, yet 30 February is refused. Additional members such as
    // Kind do no harm.
    case Kind::Date:
      return {{"null", false},
              {"\"2024-05-01\"", false},
              {"{}", false},
              {"{\"Time\": 5}", false},
              {"{\"Time\": \"next tuesday\"}", false},
              {"{\"Time\": \"2024-02-30\"}", false},
              {"{\"Time\": \"05/01/2024 13:45:00\", \"Kind\": 2}", true}};
    // [1] fails because elements have to be objects, and [{}] because the element lacks its own
    // keys. An empty list passes.
    case Kind::List:
      return {{"null", false}, {"{}", false}, {"[1]", false}, {"[{}]", false}, {"[]", true}};
    case Kind::NullableList:
      // Differs from List in one value only: null is accepted here.
      return {{"null", true}, {"{}", false}, {"[1]", false}, {"[{}]", false}, {"[]", true}};
    // Only refusals are listed, because an object that passes would depend on which record is
    // nested under the key.
    case Kind::Record:
      return {{"null", false}, {"[]", false}, {"5", false}};
    case Kind::NullableRecord:
      return {{"null", true}, {"[]", false}, {"5", false}};
    // Holds at most three integers: a fourth is an error, while none at all is fine.
    case Kind::IntList3:
      return {{"null", false}, {"[1, 2, 3, 4]", false}, {"[1.0]", false}, {"[\"1\"]", false}, {"[]", true}};
  }
  // Reached only by a kind without a case above; its key would then get no mutations and pass
  // EachKeyChecksItsKind unchecked.
  return {};
}

// The table is built on the first call and lives until the program ends. A row gives a name, a
// good object, the key table and the builder. Names must stay unique after their dots are removed,
// because they become test names, and the key table has to follow the order in which the record
// reads its keys.
const std::vector<RecordCase>& Cases() {
  static const std::vector<RecordCase> cases = {
      {"UserInfo", R"({"battle_tag":"AB12","nickname":"탱커","nickname_ticket":1,"ruby":20,"gold":300})",
       ReplyRecords::UserInfo(), Build<UserInfo>()},
      {"UserStats",
       R"({"league_idx":2,"league_tier":3,"rank":4,"play_count":5,"use_tank_idxes":[{"tank_idx":1,"count":6}],
           "destroy_tank_idxes":null,"destroy_streak":7,"big_crown":8,"crown":9,
           "use_skill_idxes":[{"skill_idx":3,"count":10}]})",
       ReplyRecords::UserStats(), Build<UserStats>()},
      {"UserSeasonStats",
       R"({"league_idx":1,"league_tier":2,"point":3,"max_point":4,"play_count":5,"max_league_idx":6,
           "max_league_tier":7})",
       ReplyRecords::UserSeasonStats(), Build<UserSeasonStats>()},
      {"UserBooties", R"({"booty_1":1,"booty_2":0,"booty_3":2,"booty_4":0,"booty_5":4})",
       ReplyRecords::UserBooties(), Build<UserBooties>()},
      {"UserTankStats", R"({"tank_idx":1,"level":2,"exp":3000000000,"ticket":4,"destroy_tank_idxes":[]})",
       ReplyRecords::UserTankStats(), Build<UserTankStats>()},
      {"UserSkills", R"({"skill_idx":1,"level":2,"count":3})", ReplyRecords::UserSkills(),
       Build<UserSkills>()},
      {"UserAds",
       R"({"ads_double":1,"ads_ticket":2,"double_ticket_reset_second":3,"exp_second":4,"coin_second":5})",
       ReplyRecords::UserAds(), Build<UserAds>()},
      {"UserTankSkin", R"({"skin_idx":11,"tank_idx":2})", ReplyRecords::UserTankSkin(),
       Build<UserTankSkin>()},
      {"UserTutorial", R"({"tutorial_step":3})", ReplyRecords::UserTutorial(), Build<UserTutorial>()},
      {"UserAchievement", R"({"achievement_idx":1201,"current":4,"complete":true,"received":false})",
       ReplyRecords::UserAchievement(), Build<UserAchievement>()},
      {"UserAttend", R"({"attend_count":3,"attend_now":true})", ReplyRecords::UserAttend(),
       Build<UserAttend>()},
      {"UserPackage", R"({"package_1":true,"package_2":false})", ReplyRecords::UserPackage(),
       Build<UserPackage>()},
      {"UserRank",
       R"({"rank":1,"league_idx":6,"league_tier":5,"nickname":"top","point":900,"tank_idx":3,"crown":77})",
       ReplyRecords::UserRank(), Build<UserRank>()},
      {"ConfigTank",
       R"({"tank_idx":1,"name":"Destroyer","price_ruby":0,"hp":1000,"move_speed":4.5,"move_speed2":3,
           "attack_bullet_count":3,"attack_speed":1.5,"attack_reload_duration":2,"attack_damage":120,
           "attack_angle":30,"attack_range":8.5,"skill_bullet_count":1,"skill_speed":10,
           "skill_reload_duration":12,"skill_damage":300.5,"skill_angle":45,"skill_range":9,"skill_duration":3})",
       ReplyRecords::ConfigTank(), Build<ConfigTank>()},
      {"ConfigTankLevel", R"({"level":2,"require_exp":100})", ReplyRecords::ConfigTankLevel(),
       Build<ConfigTankLevel>()},
      {"ConfigTankSkin",
       R"({"skin_idx":11,"tank_idx":2,"name":"Camo","price_gold":500,"price_ruby":0,"bundle":false})",
       ReplyRecords::ConfigTankSkin(), Build<ConfigTankSkin>()},
      {"ConfigSkillLevel", R"({"tier":1,"level":2,"require_count":10,"require_gold":200})",
       ReplyRecords::ConfigSkillLevel(), Build<ConfigSkillLevel>()},
      {"ConfigSkillTier", R"({"tier":1,"max_level":10,"name":"Normal"})", ReplyRecords::ConfigSkillTier(),
       Build<ConfigSkillTier>()},
      {"ConfigSkills",
       R"({"skill_idx":1,"name":"AttackUp","tier":1,"cooltime":20,
           "detail":[{"type":1,"begin_stat":20,"factor":5}]})",
       ReplyRecords::ConfigSkills(), Build<ConfigSkills>()},
      {"ConfigSkills.Detail", R"({"type":6,"begin_stat":2.5,"factor":0.5})",
       ReplyRecords::ConfigSkillsDetail(), Build<ConfigSkills::Detail>()},
      {"ConfigShop",
       R"({"shop_idx":1,"name":"Gold pack","reward_ruby":0,"reward_gold":1000,"bonus":0,"price_ruby":10,
           "product_id":""})",
       ReplyRecords::ConfigShop(), Build<ConfigShop>()},
      {"ConfigAchievement",
       R"({"achievement_idx":1201,"term":"d","category":"daily","type":"play_count","tank_idx":0,"goal":3,
           "reward_gold":100,"reward_ruby":0,"reward_booty":0,"reward_booty_count":0})",
       ReplyRecords::ConfigAchievement(), Build<ConfigAchievement>()},
      {"ConfigLeague", R"({"league_idx":1,"name":"Bronze","begin_point":0,"min_point":0,"max_point":99})",
       ReplyRecords::ConfigLeague(), Build<ConfigLeague>()},
      {"ConfigLeagueTier", R"({"league_idx":1,"league_tier":2,"min_point":20,"max_point":39})",
       ReplyRecords::ConfigLeagueTier(), Build<ConfigLeagueTier>()},
      {"ConfigSeason", R"({"season_idx":3,"end_second":86400})", ReplyRecords::ConfigSeason(),
       Build<ConfigSeason>()},
      {"ConfigTankRotation", R"({"tank_idxes":[1,4,6],"end_second":600})", ReplyRecords::ConfigTankRotation(),
       Build<ConfigTankRotation>()},
      {"EventRubySale",
       R"({"ruby_idx":1,"rate":1.5,"begin_at":{"Time":"2024-05-01T00:00:00"},"end_at":{"Time":"2024-05-08 00:00:00"}})",
       ReplyRecords::EventRubySale(), Build<EventRubySale>()},
      {"EventTankSale", R"({"tank_idx":2,"price_gold":900,"end_second":3600})", ReplyRecords::EventTankSale(),
       Build<EventTankSale>()},
      {"ServiceMaintenance", R"({"begin_second":60,"end_second":3660})", ReplyRecords::ServiceMaintenance(),
       Build<ServiceMaintenance>()},
      {"ServicePatchNote",
       R"({"pid":4,"target_at":{"Time":"2024-05-01T09:30:00"},"note":"새 탱크","note_en":"New tank"})",
       ReplyRecords::ServicePatchNote(), Build<ServicePatchNote>()},
      {"Booty", R"({"gold":100,"ruby":2,"skills":[{"skill_idx":3,"count":2}],"tank_idx":0})",
       ReplyRecords::Booty(), Build<Booty>()},
      {"TankIdxCount", R"({"tank_idx":2,"count":3})", ReplyRecords::TankIdxCount(), Build<TankIdxCount>()},
      {"SkillIdxCount", R"({"skill_idx":2,"count":3})", ReplyRecords::SkillIdxCount(),
       Build<SkillIdxCount>()},
  };
  return cases;
}

// Empty because the parameter carries everything a case needs; each TEST_P below runs once per row
// of the table.
class RecordParseTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordParseTest, GoodObjectParses) {
  const Outcome outcome = GetParam().build(Parse(GetParam().good));
  EXPECT_TRUE(outcome.valid) << outcome.error;
  // A valid record must also leave its error empty, so that a message never accompanies a success.
  EXPECT_EQ(outcome.error, "");
}

TEST_P(RecordParseTest, EveryKeyIsRequired) {
  for (const Field& field : GetParam().keys) {
    Json object = Parse(GetParam().good);
    // erase returns how many members it removed. Anything but 1 means the good object lacks a key
    // from the table, and the checks below would then say nothing about that key.
    ASSERT_EQ(object.erase(field.key), 1u) << field.key;
    const Outcome outcome = GetParam().build(object);
    EXPECT_FALSE(outcome.valid) << field.key;
    // An absent key is reported by its bare name, without a member or index behind it, so this
    // compares exactly instead of using NamesKey.
    EXPECT_EQ(outcome.error, field.key);
  }
}

TEST_P(RecordParseTest, EachKeyChecksItsKind) {
  for (const Field& field : GetParam().keys) {
    for (const Mutation& mutation : MutationsOf(field.kind)) {
      // Parsed afresh for each mutation, so exactly one key is wrong at a time and earlier changes
      // do not pile up.
      Json object = Parse(GetParam().good);
      object[field.key] = Parse(mutation.value);
      const Outcome outcome = GetParam().build(object);
      EXPECT_EQ(outcome.valid, mutation.valid) << field.key << " = " << mutation.value;
      if (!mutation.valid) {
        // The path may go deeper than the key: a Time that is no date is reported at the Time
        // member, and a bad list element at its index.
        EXPECT_TRUE(NamesKey(outcome.error, field.key)) << outcome.error;
      }
    }
  }
}

// With every key from the i-th on broken, the record names the i-th: the keys are read in table order.
TEST_P(RecordParseTest, KeysAreReadInOrder) {
  const std::vector<Field>& keys = GetParam().keys;
  // With five keys and first = 2, keys 0 and 1 stay good while 2, 3 and 4 are broken, and the
  // error must name key 2. A record that read key 3 earlier would name that one instead.
  for (size_t first = 0; first < keys.size(); ++first) {
    Json object = Parse(GetParam().good);
    // An object with one unknown member is wrong for each kind: it is no number, bool, string or
    // list, as a date it lacks Time, and as a nested record it lacks that record's keys.
    for (size_t i = first; i < keys.size(); ++i) object[keys[i].key] = Json::object({{"wrong", 1}});
    const std::string error = GetParam().build(object).error;
    EXPECT_TRUE(NamesKey(error, keys[first].key)) << error << " instead of " << keys[first].key;
  }
}

// Valid JSON that is not an object must give an invalid record and not an exception. Only the
// verdict is checked, not the error text.
TEST_P(RecordParseTest, NonObjectFails) {
  EXPECT_FALSE(GetParam().build(Parse("[]")).valid);
  EXPECT_FALSE(GetParam().build(Parse("null")).valid);
}

// Runs the whole suite for each row, with the record's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Records, RecordParseTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                           std::string name = info.param.name;
                           // GoogleTest allows only letters, digits and underscores in parameter
                           // names, so "ConfigSkills.Detail" becomes "ConfigSkillsDetail".
                           std::erase(name, '.');
                           return name;
                         });

}  // namespace
