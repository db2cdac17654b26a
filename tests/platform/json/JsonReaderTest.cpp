/*
 * Checks how JsonReader takes a JSON object apart and where it reports failure. Record::Read pulls
 * every supported shape out of one object and hands back the first failing key, with an empty
 * string for success, so the tests compare a single string. kGood is the text that must read
 * cleanly, and kChanges spoils one member of it at a time. The later tests drive a JsonReader
 * directly to pin down its failure state, which sticks once it is set.
 */
#include "platform/json/JsonReader.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/json/JsonText.h"
#include "platform/json/JsonValue.h"

namespace platform::json {
namespace {

// Uses EXPECT because gtest's fatal assertions need a function returning void. A text that does
// not parse marks the test failed and continues with a null Json.
Json Parse(std::string_view text) {
  auto value = JsonText::Parse(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(Json());
}

// The shapes records are made of: a pair, a list of pairs that may be null, 64-bit members, a date
// object with a "Time" text, and a fixed array filled from an array of integers.
struct Pair {
  int32_t idx = 0;
  int32_t count = 0;
  // Appends only when both members were read, so a bad element leaves no half-filled pair behind.
  // The returned flag tells the list reader whether to go on.
  static bool Read(const Json& object, std::vector<Pair>& list) {
    JsonReader reader(object);
    Pair pair;
    reader.ReadInt("tank_idx", pair.idx);
    reader.ReadInt("count", pair.count);
    if (reader.Ok()) list.push_back(pair);
    return reader.Ok();
  }
};

struct Record {
  int32_t level = 0;
  int64_t exp = 0;
  float speed = 0;
  bool complete = false;
  std::string nickname;
  std::string beginAt;
  std::vector<Pair> pairs;
  std::array<int32_t, 3> rotation{};

  // Members can be read without checking each result because the first failure sticks. Members
  // read before the failure keep their new values, so a failed Record is partly filled.
  std::string Read(const Json& object) {
    JsonReader reader(object);
    reader.ReadInt("level", level);
    reader.ReadInt64("exp", exp);
    reader.ReadFloat("speed", speed);
    reader.ReadBool("complete", complete);
    reader.ReadString("nickname", nickname);
    const Json* date = nullptr;
    if (reader.ReadObject("begin_at", date)) {
      JsonReader dateReader(*date);
      // The nested reader knows only its own key, so the outer one adds the prefix: a missing Time
      // is reported as begin_at.Time.
      if (!dateReader.ReadString("Time", beginAt)) reader.Fail("begin_at." + dateReader.FirstError());
    }
    reader.ReadNullableObjectList("pairs", [&](const Json& e) { return Pair::Read(e, pairs); });
    const Json* idxes = nullptr;
    if (reader.ReadArray("tank_idxes", idxes)) {
      // The size check must come before the loop, since it keeps i inside rotation. For [1,2,3,4]
      // the size 4 exceeds 3, Fail clears Ok and the loop body never runs.
      if (idxes->size() > rotation.size()) reader.Fail("tank_idxes");
      for (size_t i = 0; reader.Ok() && i < idxes->size(); ++i) {
        if (!JsonValue::ToInt((*idxes)[i], rotation[i])) reader.Fail("tank_idxes");
      }
    }
    return reader.Ok() ? std::string() : reader.FirstError();
  }
};

// The exp value needs more than 32 bits, Other is a member nobody reads, and the two tank_idxes
// leave the third rotation slot at its initial 0.
constexpr std::string_view kGood = R"({"level":3,"exp":5000000000,"speed":5,"complete":true,
  "nickname":"tank","begin_at":{"Time":"2024-01-02 03:04:05","Other":1},
  "pairs":[{"tank_idx":2,"count":3}],"tank_idxes":[1,4]})";

TEST(JsonReader, ReadsEveryShapeOfARecord) {
  Record record;
  EXPECT_EQ(record.Read(Parse(kGood)), "");
  EXPECT_EQ(record.level, 3);
  EXPECT_EQ(record.exp, 5000000000);
  EXPECT_EQ(record.speed, 5.0f);  // a float key written 5 gives 5.0
  EXPECT_TRUE(record.complete);
  EXPECT_EQ(record.nickname, "tank");
  EXPECT_EQ(record.beginAt, "2024-01-02 03:04:05");
  ASSERT_EQ(record.pairs.size(), 1u);
  EXPECT_EQ(record.pairs[0].idx, 2);
  EXPECT_EQ(record.pairs[0].count, 3);
  EXPECT_EQ(record.rotation, (std::array<int32_t, 3>{1, 4, 0}));
}

// The good record with one member replaced (or removed when `value` is empty), and the key at which
// the read must fail (empty: it must succeed).
struct Change {
  std::string key;
  std::string value;
  std::string firstError;
};

// The integers 2147483648 and 9223372036854775808 are each one past the largest value of their
// member's type. For pairs, null and an empty array are accepted but a missing key is not. List
// positions count from zero, so a bad second element is pairs[1].
const Change kChanges[] = {
    {"level", "", "level"},
    {"level", "null", "level"},
    {"level", "5.0", "level"},
    {"level", "\"3\"", "level"},
    {"level", "2147483648", "level"},
    {"exp", "9223372036854775808", "exp"},
    {"exp", "1.5", "exp"},
    {"speed", "null", "speed"},
    {"speed", "\"5\"", "speed"},
    {"speed", "1e39", "speed"},
    {"complete", "1", "complete"},
    {"nickname", "null", "nickname"},
    {"nickname", "7", "nickname"},
    {"begin_at", "\"2024-01-02\"", "begin_at"},
    {"begin_at", "{}", "begin_at.Time"},
    {"begin_at", "{\"Time\":null}", "begin_at.Time"},
    {"pairs", "null", ""},
    {"pairs", "[]", ""},
    {"pairs", "", "pairs"},
    {"pairs", "{}", "pairs"},
    {"pairs", "[{\"tank_idx\":2,\"count\":3},5]", "pairs[1]"},
    {"pairs", "[{\"tank_idx\":2,\"count\":3},null]", "pairs[1]"},
    {"pairs", "[{\"tank_idx\":2,\"count\":3},{\"tank_idx\":2}]", "pairs[1]"},
    {"tank_idxes", "null", "tank_idxes"},
    {"tank_idxes", "[1,2,3]", ""},
    {"tank_idxes", "[1,2,3,4]", "tank_idxes"},
    {"tank_idxes", "[1,2.5]", "tank_idxes"},
};

TEST(JsonReader, FailsAtTheFirstBadKey) {
  for (const auto& change : kChanges) {
    // Parsed afresh for each case so that one change does not leak into the next.
    Json object = Parse(kGood);
    if (change.value.empty()) {
      object.erase(change.key);
    } else {
      // The replacement is JSON text itself: the word null stores a JSON null, which differs from
      // removing the key.
      object[change.key] = Parse(change.value);
    }
    Record record;
    EXPECT_EQ(record.Read(object), change.firstError) << change.key << " = " << change.value;
  }
}

TEST(JsonReader, StopsReadingAfterTheFirstFailure) {
  const Json object = Parse(R"({"a":"x","b":7,"c":8})");
  JsonReader reader(object);
  int32_t a = 1, b = 2;
  EXPECT_FALSE(reader.ReadInt("a", a));
  // The value of b is a valid integer, so this refusal can only come from the earlier failure on
  // a. The later Fail call must not replace the recorded key either.
  EXPECT_FALSE(reader.ReadInt("b", b));
  reader.Fail("later");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_FALSE(reader.Ok());
  EXPECT_EQ(reader.FirstError(), "a");
  int calls = 0;
  EXPECT_FALSE(reader.ReadNullableObjectList("c", [&](const Json&) { return ++calls > 0; }));
  EXPECT_EQ(calls, 0);
}

TEST(JsonReader, AFailureAlwaysNamesItsPlace) {
  const Json object = Parse(R"({"":"x"})");
  JsonReader reader(object);
  int32_t value = 0;
  // Record::Read treats an empty error as success, so a failure on an empty key needs a visible
  // placeholder text.
  EXPECT_FALSE(reader.ReadInt("", value));
  EXPECT_EQ(reader.FirstError(), "(empty key)");
}

TEST(JsonReader, RefusesAnythingButAnObject) {
  for (const auto* text : {"null", "[]", "[{\"a\":1}]", "\"a\"", "1"}) {
    const Json value = Parse(text);
    JsonReader reader(value);
    int32_t a = 0;
    EXPECT_FALSE(reader.ReadInt("a", a)) << text;
    EXPECT_EQ(reader.FirstError(), "(not an object)");
  }
}

TEST(JsonReader, NullableArrayTellsNullFromAbsent) {
  const Json object = Parse(R"({"none":null,"some":[1],"text":"x"})");
  // Starts out non-null so that the check for nullptr proves the reader wrote to it.
  const Json* list = &object;
  JsonReader reader(object);
  EXPECT_TRUE(reader.ReadNullableArray("none", list));
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(reader.ReadNullableArray("some", list));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->size(), 1u);
  EXPECT_FALSE(reader.ReadNullableArray("absent", list));
  EXPECT_EQ(reader.FirstError(), "absent");

  // The first reader has already failed on absent and would refuse everything, so each further
  // refusal gets a reader of its own.
  JsonReader strict(object);
  EXPECT_FALSE(strict.ReadArray("none", list));
  JsonReader text(object);
  EXPECT_FALSE(text.ReadNullableArray("text", list));
}

TEST(JsonReader, ObjectListRunsElementsInOrder) {
  const Json object = Parse(R"({"skills":[{"skill_idx":3,"count":2},{"skill_idx":1,"count":9}]})");
  std::vector<std::pair<int32_t, int32_t>> skills;
  JsonReader reader(object);
  EXPECT_TRUE(reader.ReadObjectList("skills", [&](const Json& element) {
    JsonReader pair(element);
    int32_t idx = 0, count = 0;
    pair.ReadInt("skill_idx", idx);
    pair.ReadInt("count", count);
    skills.emplace_back(idx, count);
    return pair.Ok();
  }));
  EXPECT_EQ(skills, (std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {1, 9}}));
}

}  // namespace
}  // namespace platform::json
