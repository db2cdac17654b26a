/*
 * Checks how text resources are found and decoded. Files are written below a temporary content
 * root and then loaded by relative path without the extension.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The content root is static state, so the old one is kept here and put back in TearDown for
    // whatever runs next in this process.
    saved = Resources::ContentRoot();
    root = fs::temp_directory_path() / ("vorrak-res-" + std::to_string(::getpid()));
    fs::create_directories(root / "Language");
    Resources::SetContentRoot(root);
  }
  void TearDown() override {
    Resources::SetContentRoot(saved);
    fs::remove_all(root);
  }
  void Write(const std::string& relative, const std::string& bytes) {
    std::ofstream(root / relative, std::ios::binary) << bytes;
  }
  fs::path saved, root;
};

TEST_F(ResourcesTest, DecodesTextByItsByteOrderMark) {
  struct Case {
    const char* name;
    // In the table the literals break before "a" because it is a hex digit and would be read as
    // part of the escape. The UTF-16 strings give their length, 6, because they contain zero
    // bytes.
    std::string bytes;
    std::string text;
  };
  // "한a" in each encoding.
  const Case cases[] = {
      {"plain",
       "\xED\x95\x9C"
       "a",
       "\xED\x95\x9C"
       "a"},
      {"utf8-bom",
       "\xEF\xBB\xBF\xED\x95\x9C"
       "a",
       "\xED\x95\x9C"
       "a"},
      {"utf16le",
       std::string("\xFF\xFE\x5C\xD5"
                   "a\0",
                   6),
       "\xED\x95\x9C"
       "a"},
      {"surrogates", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
  };
  // In "utf16le" the mark FF FE means low byte first, so 5C D5 is the unit D55C, which is ED 95 9C
  // in UTF-8. In "surrogates" the units D83D and DE00 join into the single code point U+1F600,
  // four bytes in UTF-8.
  for (const Case& c : cases) {
    Write(std::string("Language/") + c.name + ".xml", c.bytes);
    auto text = Resources::LoadText(std::string("Language/") + c.name);
    ASSERT_TRUE(text) << c.name;
    EXPECT_EQ(*text, c.text) << c.name;
  }
}

TEST_F(ResourcesTest, MissingOrEscapingPathsAreNull) {
  EXPECT_FALSE(Resources::LoadText("Language/Nope"));
  EXPECT_FALSE(Resources::LoadText("../etc/passwd"));
  EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
  EXPECT_FALSE(Resources::LoadText(""));
  Write("Language/odd.xml", std::string("\xFF\xFE\x41", 3));  // half a UTF-16 unit
  EXPECT_FALSE(Resources::LoadText("Language/odd"));
}

}  // namespace
