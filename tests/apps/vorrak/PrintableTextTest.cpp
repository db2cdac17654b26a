// What the client prints of a text it received: never a raw control or format character, never a
// line longer than the cut.
#include "apps/vorrak/PrintableText.h"

#include <gtest/gtest.h>

#include "apps/vorrak/LobbyReport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace {

using namespace std::string_literals;

TEST(PrintableTextTest, ControlAndFormatCharactersAndStrayBytesAreEscaped) {
  const struct {
    // std::string with the s suffix keeps the zero byte in "evil\0name"; a char pointer would end
    // the text there.
    std::string received;
    std::string printed;
  } cases[] = {
      {"Tanker", "Tanker"},
      {"\xEB\x8B\x89\xEB\x84\xA4\xEC\x9E\x84", "\xEB\x8B\x89\xEB\x84\xA4\xEC\x9E\x84"},  // Hangul stays
      {"a\xF0\x9F\x98\x80z", "a\xF0\x9F\x98\x80z"},                                      // and emoji
      {"evil\0name"s, "evil\\u0000name"},
      {"line\nbreak\r\t", "line\\u000Abreak\\u000D\\u0009"},
      {"\x1B[2Jcleared", "\\u001B[2Jcleared"},
      {"abc\xE2\x80\xAE"
       "cba",
       "abc\\u202Ecba"},                                     // right-to-left override
      {"x\xE2\x80\x8By\xE2\x80\xA8z", "x\\u200By\\u2028z"},  // zero width space, line separator
      {"\xEF\xBB\xBFtag\xF3\xA0\x80\x81", "\\uFEFFtag\\U000E0001"},
      {"\xC2\x85next", "\\u0085next"},
      {"back\\u202E", "back\\\\u202E"},  // a typed escape cannot pass for one
      {"bad\xFF\xC0\x80"
       "end",
       "bad\\xFF\\xC0\\x80end"},
      {"cut\xE2\x80", "cut\\xE2\\x80"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText::Escape(c.received), c.printed) << c.printed;
}

TEST(PrintableTextTest, ALongTextIsCutWithAnEllipsisAfterTheLimitInCharacters) {
  const std::string ellipsis = "\xE2\x80\xA6";
  EXPECT_EQ(PrintableText::Escape(std::string(100000, 'n')),
            std::string(PrintableText::kMaxCharacters, 'n') + ellipsis);
  // A text exactly at the limit is not cut and gets no ellipsis.
  EXPECT_EQ(PrintableText::Escape(std::string(PrintableText::kMaxCharacters, 'n')),
            std::string(PrintableText::kMaxCharacters, 'n'));
  // Each syllable takes three bytes. A limit of 3 must keep nine bytes, not three, and never split
  // a syllable.
  std::string hangul;
  for (int i = 0; i < 5; ++i) hangul += "\xEB\x8B\x89";
  EXPECT_EQ(PrintableText::Escape(hangul, 3), "\xEB\x8B\x89\xEB\x8B\x89\xEB\x8B\x89" + ellipsis);
  // The limit counts received characters, not printed ones: two zero bytes already print as
  // twelve.
  EXPECT_EQ(PrintableText::Escape(std::string(10, '\0'), 2), "\\u0000\\u0000" + ellipsis);
}

TEST(PrintableTextTest, TheLobbyLinePrintsAHostileNicknameEscapedAndCut) {
  testkit::SimulatedWorld sim;
  // Describe takes no arguments, so the nickname reaches it through the scene objects, whose names
  // are therefore part of the setup.
  engine::GameObject* canvas = &engine::UiBuilder::CreateCanvas("LobbyCanvas")->GetGameObject();
  engine::GameObject* top = &engine::UiBuilder::CreateElement("TopMenuUI", canvas)->GetGameObject();
  engine::UiBuilder::Create<engine::Text>("NickNameText", top)
      ->SetText(
          "\xE2\x80\xAE"
          "evil\0"s +
          std::string(100000, 'x'));
  const std::string line = LobbyReport::Describe();
  EXPECT_EQ(line.rfind("lobby: nickname=\\u202Eevil\\u0000xxx", 0), 0u) << line.substr(0, 80);
  // Far below the 100000 letters received, with room for the escapes and the rest of the line.
  EXPECT_LT(line.size(), 400u);
  EXPECT_EQ(line.find('\0'), std::string::npos);
}

}  // namespace
