#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/WorldLocal.h"
#include "game/data/AchievementConfig.h"
#include "game/data/ConfigAchievement.h"
#include "game/data/ConfigLeagueTier.h"
#include "game/data/ConfigShop.h"
#include "game/data/ConfigSkillLevel.h"
#include "game/data/ConfigSkills.h"
#include "game/data/ConfigTank.h"
#include "game/data/ConfigTankLevel.h"
#include "game/data/ConfigTankRotation.h"
#include "game/data/ConfigTankSkin.h"
#include "game/data/LeagueTypeConfig.h"
#include "game/data/PublicSkillStat.h"
#include "game/data/PublicSkillUpgradeData.h"
#include "game/data/PurchaseInfo.h"
#include "game/data/TankStat.h"
#include "game/types/PublicSkillGrade.h"
#include "game/types/PublicSkillType.h"
#include "game/types/TankType.h"

// The game server's configuration tables, filled at every sign-in of each client world and read by
// every subsystem. A row that breaks the tables' limits (a tank, skill or league number out of
// range, a repeated key) is skipped with a warning and the setter goes on; a look-up outside the
// tables logs and answers 0.
class GameConfig {
 public:
  GameConfig() = delete;

  static constexpr int _tankCount = 6;  // tanks a player can own, Destroyer to Hammer
  static constexpr int _leagueCount = 6;
  static constexpr int _leagueTierCount = 5;
  static constexpr int _publicSkillCount = 10;
  static constexpr int _energyRefillCost = 10;     // rubies
  static constexpr int _nicknameChangeCost = 100;  // rubies, without a free ticket

  static inline engine::WorldLocal<std::vector<PublicSkillStat>> _publicSkillStatList;  // by PublicSkillType
  static inline engine::WorldLocal<std::vector<LeagueTypeConfig>> _leagueTypeConfigList;  // by LeagueType
  // Experience of one level step and total experience, by table index (64-bit, so that no server
  // table can wrap them).
  static inline engine::WorldLocal<std::array<int64_t, 11>> _requiredTankExp{};
  static inline engine::WorldLocal<std::array<int64_t, 11>> _requiredTankTotalExp{};
  // Crowns of each crown-chest level step; steps past the table cost the last entry.
  static constexpr std::array<int, 5> _crownChestRequiredCount{0, 50, 100, 150, 200};
  static inline engine::WorldLocal<std::array<bool, 6>> _isRotationTank{};  // by TankType
  static inline engine::WorldLocal<std::vector<TankStat>> _tankStatList;    // by TankType Destroyer to Hook
  // By achievement number.
  static inline engine::WorldLocal<std::map<int, AchievementConfig>> _achievementConfigDict;
  // By product key or "Gold" + amount.
  static inline engine::WorldLocal<std::map<std::string, PurchaseInfo>> _purchaseInfoDict;
  static inline engine::WorldLocal<std::string> _pathNoteString;  // the latest patch note

  // Setters: each rebuilds its table from the configuration reply's records.
  static void SetTankSkinConfog(const std::vector<ConfigTankSkin>& tankSkins);
  static void SetPurchaseConfig(const std::vector<ConfigShop>& configShops);
  static void SetPublicSkillConfig(const std::vector<ConfigSkills>& skills);
  static void SetAchievementConfig(const std::vector<ConfigAchievement>& daily,
                                   const std::vector<ConfigAchievement>& allTime);
  static void SetLeagueTypeConfig(const std::vector<ConfigLeagueTier>& leagueTiers);
  static void SetSkillRequiredDateConfig(const std::vector<ConfigSkillLevel>& skillLevelList);
  static void SetRotationTankConfig(const ConfigTankRotation& rotationTank);
  // The tank values of each record into the entry of its tank; after SetTankSkinConfog, which builds
  // the entries. Name, skill bullet count and skill angle are not kept.
  static void SetTankConfig(const std::vector<ConfigTank>& tanks);
  // Total experience per level row (levels 0 to 10), then every step from the totals. Rows absent
  // from the reply keep their earlier values.
  static void SetTankLevelConfig(const std::vector<ConfigTankLevel>& tankLevels);

  // Crowns needed in total to reach crown-chest level `level`.
  static int GetTotalChestRequiredCount(int level);
  // An all-zero stat for a type outside the table.
  static const PublicSkillStat& GetPublicSkillStat(PublicSkillType skillType);
  // Cards and gold that take a skill of `grade` from `level` to `level` + 1.
  static int GetPublicSkillUpgradeRequiredCount(PublicSkillGrade grade, int level);
  static int GetPublicSkillUpgradeRequiredGold(PublicSkillGrade grade, int level);
  // Cards of every step up to `level`, that one included.
  static int GetPublicSkillUpgradeRequiredTotalCount(PublicSkillGrade grade, int level);
  // Entries of the grade's table, its leading (0, 0) included.
  static int GetPublicSkillMaxLevel(PublicSkillGrade grade);
  // Experience of the step that ends at `level`; from level 11 on, the step of level 10.
  static int64_t GetRequiredTankExp(int level);
  // Total experience at which `level` begins; past level 10 each level costs the last step again.
  static int64_t GetRequiredTotalExp(int level);
  // Experience from the start of `level` to the start of `level` + 1: what a level's experience
  // gauge fills up to (GetRequiredTankExp(level + 1) lags behind it from level 10 on).
  static int64_t GetTankLevelStepExp(int level);
  // The level that `exp` total experience reaches; stops where the table stops rising.
  static int GetTankLevel(int64_t exp);
  // Position of the skin numbered `skinIndex` in the tank's skin list; -1 when it has none.
  static int GetSkinListIndex(TankType tankType, int skinIndex);

 private:
  static const PublicSkillUpgradeData* UpgradeData(PublicSkillGrade grade, int level, const char* lookUp);

  // Normal, Rare, Hero.
  static inline engine::WorldLocal<std::vector<PublicSkillUpgradeData>> _publicSkillUpgradeDataList;
};
