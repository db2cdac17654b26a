/*
 * Runs IsValidUtf8 over a table of byte strings: well-formed text of one to four bytes a
 * character, and sequences that are cut short, overlong, out of range or wrongly continued.
 */
#include "platform/room/protocol/Utf8.h"

#include <gtest/gtest.h>

namespace platform::room::protocol {
namespace {

TEST(Utf8Test, AcceptsWellFormedTextOnly) {
  struct Case {
    std::string text;
    bool valid;
  };
  // F4 8F BF BF is the last code point; F4 90 80 80 would be the next, U+110000.
  const Case cases[] = {
      {"", true},
      {"plain ascii", true},
      {"\xC3\xA9", true},           // é
      {"\xE2\x82\xAC", true},       // €
      {"\xF0\x9F\x98\x80", true},   // emoji
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\xC3", false},              // cut short
      {"\xC0\xAF", false},          // overlong /
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\x80", false},              // lone continuation
      {"\xE2\x28\xA1", false},      // bad continuation
      {"\xFF", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace platform::room::protocol
