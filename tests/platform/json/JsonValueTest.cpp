/*
 * Checks the strict conversions from a Json value to C++ types. Number literals run through a
 * table that lists the expected result for each target type, and other kinds must be refused by
 * every numeric conversion. Values built in code cover what JSON text cannot express. A conversion
 * reports success by its return value and writes its output only then, which the tests check with
 * preset values.
 */
#include "platform/json/JsonValue.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/json/JsonText.h"

namespace platform::json {
namespace {

// One JSON literal and what each strict conversion makes of it (nullopt: refused).
struct Case {
  std::string literal;
  std::optional<int32_t> asInt;
  std::optional<int64_t> asInt64;
  std::optional<float> asFloat;
  std::optional<double> asDouble;
};

constexpr auto no = std::nullopt;

// Integer targets need an integer literal within range, so 5.0 and 1e3 are refused although their
// values are whole. Float targets take integers too and may round: 2147483647 becomes 2147483648
// as a float. Only magnitudes beyond the float range, such as 1e39, are refused there.
const Case kNumberCases[] = {
    {"5", 5, 5, 5.0f, 5.0},
    {"0", 0, 0, 0.0f, 0.0},
    {"-1", -1, -1, -1.0f, -1.0},
    {"5.0", no, no, 5.0f, 5.0},  // an integer key written 5.0 fails
    {"1e3", no, no, 1000.0f, 1000.0},
    {"-0.0", no, no, -0.0f, -0.0},
    {"3.14", no, no, 3.14f, 3.14},
    {"2147483647", 2147483647, 2147483647, 2147483647.0f, 2147483647.0},
    {"2147483648", no, 2147483648, 2147483648.0f, 2147483648.0},
    {"-2147483648", -2147483647 - 1, -2147483648LL, -2147483648.0f, -2147483648.0},
    {"-2147483649", no, -2147483649LL, -2147483649.0f, -2147483649.0},
    {"4294967295", no, 4294967295LL, 4294967295.0f, 4294967295.0},  // would wrap to -1
    {"9223372036854775807", no, INT64_MAX, 9223372036854775807.0f, 9223372036854775807.0},
    {"9223372036854775808", no, no, 9223372036854775808.0f, 9223372036854775808.0},
    {"18446744073709551616", no, no, 18446744073709551616.0f, 18446744073709551616.0},
    {"-9223372036854775808", no, INT64_MIN, -9223372036854775808.0f, -9223372036854775808.0},
    {"1e39", no, no, no, 1e39},  // beyond float
    {"1e300", no, no, no, 1e300},
};

// Arrays and objects that hold a 5 are included to show that no conversion looks inside them.
const std::string kNonNumbers[] = {"true", "false", "null", "\"5\"", "[]", "[5]", "{}", "{\"x\":5}"};

TEST(JsonValue, NumbersConvertOnlyWhenExact) {
  for (const auto& c : kNumberCases) {
    const auto value = JsonText::Parse(c.literal);
    ASSERT_TRUE(value.has_value()) << c.literal;
    // The preset 77 appears in no table row, so finding it afterwards proves that a refused
    // conversion left its output alone. The value_or(77) checks below cover both outcomes with one
    // comparison.
    int32_t i = 77;
    int64_t l = 77;
    float f = 77;
    double d = 77;
    EXPECT_EQ(JsonValue::ToInt(*value, i), c.asInt.has_value()) << c.literal;
    EXPECT_EQ(i, c.asInt.value_or(77)) << c.literal;
    EXPECT_EQ(JsonValue::ToInt64(*value, l), c.asInt64.has_value()) << c.literal;
    EXPECT_EQ(l, c.asInt64.value_or(77)) << c.literal;
    EXPECT_EQ(JsonValue::ToFloat(*value, f), c.asFloat.has_value()) << c.literal;
    EXPECT_EQ(f, c.asFloat.value_or(77)) << c.literal;
    EXPECT_EQ(JsonValue::ToDouble(*value, d), c.asDouble.has_value()) << c.literal;
    EXPECT_EQ(d, c.asDouble.value_or(77)) << c.literal;
  }
}

TEST(JsonValue, OtherKindsAreNotNumbers) {
  for (const auto& literal : kNonNumbers) {
    // Dereferenced without a check, so each entry of kNonNumbers has to be valid JSON.
    const Json value = *JsonText::Parse(literal);
    int32_t i = 0;
    int64_t l = 0;
    float f = 0;
    double d = 0;
    EXPECT_FALSE(JsonValue::ToInt(value, i) || JsonValue::ToInt64(value, l) || JsonValue::ToFloat(value, f) ||
                 JsonValue::ToDouble(value, d))
        << literal;
  }
}

TEST(JsonValue, NonFiniteNumbersBuiltInCodeAreRefused) {
  float f = 0;
  double d = 0;
  // JSON has no literal for NaN or infinity, so these values are constructed directly.
  EXPECT_FALSE(JsonValue::ToFloat(Json(std::numeric_limits<double>::quiet_NaN()), f));
  EXPECT_FALSE(JsonValue::ToDouble(Json(std::numeric_limits<double>::infinity()), d));
}

TEST(JsonValue, BoolsAndTextsNeedTheirOwnKind) {
  bool b = false;
  std::string s = "unchanged";
  EXPECT_TRUE(JsonValue::ToBool(Json(true), b));
  EXPECT_TRUE(b);
  // The number 1 and the text "true" are not taken as booleans; only a JSON boolean converts.
  EXPECT_FALSE(JsonValue::ToBool(Json(1), b));
  EXPECT_FALSE(JsonValue::ToBool(Json("true"), b));
  EXPECT_FALSE(JsonValue::ToBool(Json(nullptr), b));
  EXPECT_FALSE(JsonValue::ToString(Json(5), s));
  EXPECT_FALSE(JsonValue::ToString(Json(nullptr), s));
  EXPECT_EQ(s, "unchanged");
  // An empty text is a valid string and overwrites the output, unlike the refused values before
  // it.
  EXPECT_TRUE(JsonValue::ToString(Json(""), s));
  EXPECT_EQ(s, "");
}

}  // namespace
}  // namespace platform::json
