/*
 * Pins down the JSON text layer in both directions. Parse must accept strict JSON only and return
 * an empty optional otherwise, including for nesting beyond a depth limit. Dump must give compact
 * text that keeps member order, integer digits and UTF-8 bytes. Several tests feed the result of
 * one into the other, so a loss on either side shows up as a changed string.
 */
#include "platform/json/JsonText.h"

#include <gtest/gtest.h>

namespace platform::json {
namespace {

TEST(JsonText, ParsesAndKeepsMemberOrder) {
  const auto value = JsonText::Parse(R"({"code":0,"message":"","data":{"b":1,"a":[true,null,2.5]}})");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(JsonText::Dump(*value), R"({"code":0,"message":"","data":{"b":1,"a":[true,null,2.5]}})");
}

TEST(JsonText, RefusesInvalidText) {
  // The entries with a NUL inside pass an explicit length, because construction from a plain
  // literal would stop at the NUL. Seven characters of object plus the NUL make 8.
  const std::string rejected[] = {
      "",
      "{",
      R"({"a":1} x)",  // trailing text
      R"({"a":1}{"b":2})",
      "{'a':1}",
      "[1,]",
      "// comment\n{}",
      "NaN",
      "1e400",                        // overflows a double
      "\"\xff\"",                     // invalid UTF-8
      "\"\xed\xa0\x80\"",             // encoded surrogate
      R"("\ud800")",                  // lone surrogate escape
      std::string("{\"a\":1}\0", 8),  // a NUL after the value
      std::string("{\"a\":1}\0{", 9),
      std::string("{\"a\":\"x\0\"}", 10),
      "\"a\nb\"",  // raw control character in a string
  };
  for (const auto& text : rejected) EXPECT_FALSE(JsonText::Parse(text).has_value()) << text;
}

// Builds text nested depth levels deep: Nested(2, '[', ']') gives [[]], and with braces it gives
// {"k":{"k":1}}, as a member needs a value.
std::string Nested(int depth, char open, char close, const std::string& inner = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open == '{' ? std::string("{\"k\":") : std::string(1, open);
  text += inner.empty() ? std::string(open == '{' ? "1" : "") : inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(JsonText, RefusesNestingDeeperThanTheLimit) {
  // The limit is inclusive: exactly kDefaultMaxDepth levels parse and one more is refused, for
  // arrays and objects alike.
  EXPECT_TRUE(JsonText::Parse(Nested(JsonText::kDefaultMaxDepth, '[', ']')).has_value());
  EXPECT_FALSE(JsonText::Parse(Nested(JsonText::kDefaultMaxDepth + 1, '[', ']')).has_value());
  EXPECT_TRUE(JsonText::Parse(Nested(JsonText::kDefaultMaxDepth, '{', '}')).has_value());
  EXPECT_FALSE(JsonText::Parse(Nested(JsonText::kDefaultMaxDepth + 1, '{', '}')).has_value());
  // The second argument of Parse replaces the default limit, so three levels fail against 2.
  EXPECT_FALSE(JsonText::Parse(Nested(3, '[', ']'), 2).has_value());
  // Deep inside an otherwise small reply, and far deeper than the stack could recurse.
  EXPECT_FALSE(JsonText::Parse(R"({"code":0,"message":"","data":)" + Nested(100000, '[', ']') + "}"));
  EXPECT_FALSE(JsonText::Parse(Nested(100000, '[', ']')).has_value());
}

TEST(JsonText, KeepsLargeIntegerLiteralsExact) {
  // 2^53 + 1 does not survive a trip through double.
  const auto value = JsonText::Parse(R"({"exp":9007199254740993,"rank":-9223372036854775808})");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ((*value)["exp"].get<int64_t>(), 9007199254740993);
  // This is the smallest 64-bit integer; it must stay an integer and not turn into a
  // floating-point number.
  EXPECT_TRUE((*value)["rank"].is_number_integer());
  EXPECT_EQ(JsonText::Dump(*value), R"({"exp":9007199254740993,"rank":-9223372036854775808})");
}

TEST(JsonText, DumpIsCompactWithRawUtf8) {
  Json value;
  value["nickname"] = "\xed\x83\xb1\xed\x81\xac";
  value["list"] = Json::array({1, 2});
  value["empty"] = Json::object();
  EXPECT_EQ(JsonText::Dump(value), "{\"nickname\":\"\xed\x83\xb1\xed\x81\xac\",\"list\":[1,2],\"empty\":{}}");
}

TEST(JsonText, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  Json value;
  // The literal is split because c is a hex digit and would otherwise be read as part of the \xfe
  // escape.
  value["device_model"] = std::string(
      "ab\xff\xfe"
      "c");
  value["cut"] = std::string("\xed\x83");  // a sequence cut short
  std::string text;
  ASSERT_NO_THROW(text = JsonText::Dump(value));
  // Each stray byte becomes its own U+FFFD (ef bf bd), while the two bytes of the cut sequence
  // share a single one.
  EXPECT_EQ(text,
            "{\"device_model\":\"ab\xef\xbf\xbd\xef\xbf\xbd"
            "c\",\"cut\":\"\xef\xbf\xbd\"}");
  EXPECT_TRUE(JsonText::Parse(text).has_value());
}

}  // namespace
}  // namespace platform::json
