/*
 * Checks the static game state and the accessors that keep player choices in the preference store.
 * The fields and the store outlive a single case, so the fixture empties the store around each one
 * and the chest case puts back the counts it changes. Preferences are tested from both sides:
 * through a setter and then the raw key, or through a raw stored value and then the getter. The
 * InitGameData cases set up or clear configuration first and then look at the purchased-skin lists
 * that the call rebuilds.
 */
#include "game/data/GameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "game/data/GameConfig.h"
#include "platform/json/JsonText.h"

namespace {

using engine::Preferences;

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);  // expected warnings are captured by the cases
    Preferences::DeleteAll();
  }
  // Clearing again here keeps stored keys from reaching other suites in the same process, which
  // also get their console logging back.
  void TearDown() override {
    Preferences::DeleteAll();
    engine::Log::SetConsoleEnabled(true);
  }
};

// Fields the other cases never write keep the values of a fresh run.
TEST_F(GameDataTest, FreshRunValues) {
  EXPECT_EQ(GameData::_networkErrorRetryCount, 3);
  EXPECT_EQ(GameData::_interstitialWaitCount, 4);
  EXPECT_EQ(GameData::_inGameBuffRemainPlayCount, 2);
  EXPECT_EQ(GameData::_userIndex, -1);
  EXPECT_EQ(GameData::_practiceTankType, TankType::None);
  EXPECT_EQ(GameData::_favoriteTankType, TankType::Destroyer);
  EXPECT_EQ(GameData::_favoritePublicSkill, PublicSkillType::AttackUp);
  EXPECT_EQ(GameData::_leagueType, LeagueType::Bronze);
  EXPECT_FALSE(GameData::_isBotPlayer);
  EXPECT_FALSE(GameData::_isObserverPlayer);
  EXPECT_EQ(GameData::_reservationRewardExpireDateTime, DateTime());
  // A time equal to its own Date() is midnight, which can be checked without knowing the day of
  // the run.
  EXPECT_EQ(GameData::_lastAdFinishDateTime, GameData::_lastAdFinishDateTime->Date());
  // Ten years ahead: the lobby takes anything more than five years away as no maintenance.
  EXPECT_GT(GameData::_maintenanceDateTime, DateTime::Now().AddYears(9));
  // Exact equality needs both defaults to come from one instant; two separate clock readings could
  // differ.
  EXPECT_EQ(GameData::_maintenanceDateTime, GameData::_refillFuelRefreshTime->AddYears(10));
}

TEST_F(GameDataTest, NothingStoredReadsAsZero) {
  EXPECT_EQ(GameData::GetSelectedTankType(), TankType::Destroyer);
  EXPECT_EQ(GameData::GetSelectedSkinListIndex(TankType::Tesla), 0);
  EXPECT_EQ(GameData::GetSelectedPublicSkill(), PublicSkillType::AttackUp);
  EXPECT_FALSE(GameData::GetIsNewPublicSkill(PublicSkillType::Heal));
  EXPECT_EQ(GameData::GetSocialAuthenticateType(), SocialAuthType::Guest);
  EXPECT_FALSE(GameData::GetIsCheckTerm());
}

// One row of the preference table. Values are plain ints so that enum, index and bool accessors
// can share one loop.
struct PreferenceCase {
  const char* key;
  int value;
  std::function<void()> set;
  std::function<int()> get;
};

// Each accessor writes and reads its own stored key, spelled as the store keeps it.
TEST_F(GameDataTest, PreferencesUseTheirStoredKeys) {
  const PreferenceCase cases[] = {
      {"SelectedTankType", 5, [] { GameData::SetSelectedTankType(TankType::Hammer); },
       [] { return static_cast<int>(GameData::GetSelectedTankType()); }},
      {"SeletectedSkinListIndex_Mammoth", 3, [] { GameData::SetSelectedSkinListIndex(TankType::Mammoth, 3); },
       [] { return GameData::GetSelectedSkinListIndex(TankType::Mammoth); }},
      {"SeletectedSkinListIndex_Destroyer", 2,
       [] { GameData::SetSelectedSkinListIndex(TankType::Destroyer, 2); },
       [] { return GameData::GetSelectedSkinListIndex(TankType::Destroyer); }},
      {"SelectedPublicSkill", 10, [] { GameData::SetSelectedPublicSkill(PublicSkillType::None); },
       [] { return static_cast<int>(GameData::GetSelectedPublicSkill()); }},
      {"IsNewPublicSkill_CoolTimeRecharge", 1,
       [] { GameData::SetIsNewPublicSkill(PublicSkillType::CoolTimeRecharge, true); },
       [] { return GameData::GetIsNewPublicSkill(PublicSkillType::CoolTimeRecharge) ? 1 : 0; }},
      {"IsNewPublicSkill_Vampiric", 0,
       [] { GameData::SetIsNewPublicSkill(PublicSkillType::Vampiric, false); },
       [] { return GameData::GetIsNewPublicSkill(PublicSkillType::Vampiric) ? 1 : 0; }},
      {"SocialAuthType", 2, [] { GameData::SetSocialAuthenticateType(SocialAuthType::GameCenter); },
       [] { return static_cast<int>(GameData::GetSocialAuthenticateType()); }},
      {"IsCheckTerm", 1, [] { GameData::SetIsCheckTerm(true); },
       [] { return GameData::GetIsCheckTerm() ? 1 : 0; }},
  };
  for (const PreferenceCase& c : cases) {
    // Starting each row from an empty store means a key found afterwards can only come from this
    // row's setter.
    Preferences::DeleteAll();
    c.set();
    // The Vampiric row stores 0, which its getter also returns when nothing is stored, so only
    // this check shows that the setter wrote.
    EXPECT_TRUE(Preferences::HasKey(c.key)) << c.key;
    // The fallback -99 is no value in the table, so a missing key cannot pass for a match.
    EXPECT_EQ(Preferences::GetInt(c.key, -99), c.value) << c.key;
    EXPECT_EQ(c.get(), c.value) << c.key;
  }
}

TEST_F(GameDataTest, StoredBoolsAreTrueOnlyForOne) {
  // The getters compare with 1 rather than testing for non-zero, so 2 and -1 read as false.
  const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (const auto& [stored, expected] : cases) {
    Preferences::SetInt("IsCheckTerm", stored);
    Preferences::SetInt("IsNewPublicSkill_Stealth", stored);
    EXPECT_EQ(GameData::GetIsCheckTerm(), expected) << stored;
    EXPECT_EQ(GameData::GetIsNewPublicSkill(PublicSkillType::Stealth), expected) << stored;
  }
}

TEST_F(GameDataTest, InitGameDataFollowsTheSkinLists) {
  std::vector<ConfigTankSkin> skins;
  const char* rows[] = {
      R"({"skin_idx":1,"tank_idx":3,"name":"a","price_gold":0,"price_ruby":0,"bundle":false})",
      R"({"skin_idx":2,"tank_idx":3,"name":"b","price_gold":0,"price_ruby":0,"bundle":false})",
      R"({"skin_idx":3,"tank_idx":3,"name":"c","price_gold":0,"price_ruby":0,"bundle":false})",
      R"({"skin_idx":4,"tank_idx":7,"name":"d","price_gold":0,"price_ruby":0,"bundle":false})"};
  for (const char* row : rows) skins.emplace_back(*platform::json::JsonText::Parse(row));
  GameConfig::SetTankSkinConfog(skins);
  GameData::_isPurchasedSkin = {{true}, {true, true}};  // a previous account's skins do not stay

  // tank_idx counts from one and the outer list from zero: the three rows of tank 3 become index
  // 2. Tank 7 would be index 6, past the six entries, so its row leaves nothing behind.
  GameData::InitGameData();
  ASSERT_EQ(GameData::_isPurchasedSkin->size(), 6u);  // Destroyer to Hammer; Hook has no entry
  EXPECT_EQ(GameData::_isPurchasedSkin[2], (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(GameData::_isPurchasedSkin[0].empty());
  EXPECT_TRUE(GameData::_isPurchasedSkin[1].empty());
}

TEST_F(GameDataTest, InitGameDataBeforeTheConfigurationStillGivesSixTanks) {
  GameConfig::_tankStatList->clear();
  engine::LogCapture log;
  GameData::InitGameData();
  // Six empty lists, not an empty outer list, so indexing by tank stays in range even this early.
  EXPECT_EQ(GameData::_isPurchasedSkin, std::vector<std::vector<bool>>(6));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "before the skin configuration"));
}

TEST_F(GameDataTest, ChestCountsByType) {
  // The counts are restored by the last statement, so the checks between are EXPECTs; a failing
  // ASSERT would return first and leak them into later cases.
  const std::array<int, 5> saved = GameData::_chestCount;
  GameData::_chestCount = {1, 0, 2, 0, 4};
  EXPECT_EQ(GameData::GetChestCount(ChestType::Hero), 2);
  EXPECT_EQ(GameData::GetChestCount(ChestType::Crown), 4);
  engine::LogCapture log;
  // Five is one past the last index of the array: the lookup must answer 0 and log once instead of
  // reading beyond it.
  EXPECT_EQ(GameData::GetChestCount(static_cast<ChestType>(5)), 0);
  EXPECT_EQ(log.Count("no such chest"), 1);
  GameData::_chestCount = saved;
}

}  // namespace
