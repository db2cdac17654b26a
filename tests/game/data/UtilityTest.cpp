/*
 * Checks number formatting, colour conversion and the text and path tables of the game data.
 * Number cases sit in small tables of value and expected text, and the loops go on after a
 * mismatch, so a failing entry prints its number. The colour test also ties the converter to the
 * shared constants, and the last test guards array entries that the compiler would let stay null
 * or empty.
 */
#include "game/data/Utility.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "game/data/Constants.h"
#include "game/data/GameText.h"

namespace {

TEST(UtilityTest, LeadingZeros) {
  // The minus sign does not count towards the two digits, so -5 becomes -05. INT_MIN is listed
  // because its absolute value does not fit in an int.
  const std::pair<int, const char*> cases[] = {
      {0, "00"}, {7, "07"}, {12, "12"}, {123, "123"}, {-5, "-05"}, {-12, "-12"}, {INT_MIN, "-2147483648"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(Utility::GetLeadingZerosNumber(number), text) << number;
}

TEST(UtilityTest, FloatWithAtMostTwoDecimals) {
  // Halves round away from zero: 0.125 gives 0.13 and -0.125 gives -0.13. The float nearest 1.005
  // lies slightly below it and must still give 1.01. Trailing zeros go, and a small negative such
  // as -0.004 loses its sign as well.
  const std::pair<float, const char*> cases[] = {{2.0f, "2"},
                                                 {1.5f, "1.5"},
                                                 {3.14159f, "3.14"},
                                                 {1.25f, "1.25"},
                                                 {1.0f, "1"},
                                                 {0.5f, "0.5"},
                                                 {0.125f, "0.13"},
                                                 {1.005f, "1.01"},
                                                 {2.675f, "2.68"},
                                                 {9.999f, "10"},
                                                 {0.004f, "0"},
                                                 {-0.004f, "0"},
                                                 {-2.5f, "-2.5"},
                                                 {-0.125f, "-0.13"},
                                                 {0.0f, "0"},
                                                 {123456.789f, "123456.79"},
                                                 {1e20f, "100000000000000000000"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(Utility::GetFloat2String(number), text) << number;
  EXPECT_EQ(Utility::GetFloat2String(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(Utility::GetFloat2String(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(Utility::GetFloat2String(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(UtilityTest, Color255) {
  const engine::Color color = Utility::GetColor255(255, 0, 2, 255);
  EXPECT_EQ(color.r, 1.0f);
  EXPECT_EQ(color.g, 0.0f);
  EXPECT_FLOAT_EQ(color.b, 2.0f / 255.0f);
  EXPECT_EQ(color.a, 1.0f);
  EXPECT_EQ(Constants::_enemyTeamColor, color);
  EXPECT_FLOAT_EQ(Constants::_myHpColor.r, 0.6f);
  EXPECT_FLOAT_EQ(Constants::_weaponAreaIdleColor.a, 116.0f / 255.0f);
}

TEST(UtilityTest, TextsAreComplete) {
  for (const char* name : GameText::_botName) {
    ASSERT_NE(name, nullptr);
    EXPECT_GT(std::string(name).size(), 0u);
  }
  EXPECT_STREQ(GameText::_sceneName[0], "TitleScene");
  EXPECT_STREQ(GameText::_sceneName[2], "MenuScene_Photon");
  EXPECT_STREQ(GameText::_dailyClaimButtonText[4], "5일차 보상 수령하기");
  // rfind with position 0 can match only at the start, so this is a prefix test.
  for (const char* path : Constants::_tankPrefabPath)
    EXPECT_EQ(std::string(path).rfind("Prefabs/Tank/", 0), 0u);
}

}  // namespace
