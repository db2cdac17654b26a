#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/devserver/ConfigRecords.h"

namespace devserver {

// The configuration tables as loaded from content/server/, with the look-ups the rules need.
// Built only by ConfigTablesLoader, which has checked every invariant the look-ups rely on
// (indices in range and unique, eleven rising level totals, ascending skill levels per tier).
struct ConfigTables {
  static constexpr int kOwnableTankCount = 6;  // Destroyer to Hammer
  static constexpr int kSkillCount = 10;
  static constexpr int kChestTypeCount = 5;

  std::vector<TankRow> tanks;
  std::vector<TankLevelRow> tankLevels;  // levels 0 to 10 in order
  std::vector<SkinRow> skins;
  std::vector<SkillLevelRow> skillLevels;
  std::vector<SkillRow> skills;
  std::vector<ShopRow> shop;
  std::vector<AchievementRow> dailyAchievements;
  std::vector<AchievementRow> alltimeAchievements;
  std::vector<LeagueTierRow> leagueTiers;
  SeasonPlan season;
  RotationPlan rotation;
  std::vector<TankSaleRow> tankSales;
  std::vector<RubySaleRow> rubySales;
  std::vector<MaintenanceWindow> maintenance;
  std::vector<PatchNoteRow> patchNotes;
  std::string minVersion;  // sign-ins with an older app version get NeedUpdate

  const TankRow* Tank(int tankIdx) const;
  const SkinRow* Skin(int skinIdx) const;
  // The tank's first skin: the look every owner of the tank has.
  const SkinRow* DefaultSkin(int tankIdx) const;
  const SkillRow* Skill(int skillIdx) const;
  const ShopRow* Shop(int shopIdx) const;
  const AchievementRow* Achievement(int achievementIdx) const;

  // The upgrade from `level` to `level + 1` of a skill tier; nullptr past the tier's table.
  const SkillLevelRow* UpgradeCost(int tier, int level) const;
  // Highest level of a tier: one more than its upgrade rows.
  int MaxSkillLevel(int tier) const;

  // Total experience at which `level` (1 or more) begins; past level 10 every level costs the last step.
  int64_t RequiredTotalExp(int level) const;
  // The level of a total experience (1 or more for exp >= 0).
  int TankLevel(int64_t exp) const;

  // League and tier (both one-based) of a point total; above the top tier's maximum it stays there.
  std::pair<int, int> LeagueOf(int point) const;

  // The tank sale running now for a tank, if any.
  const TankSaleRow* TankSaleAt(int tankIdx, int64_t now) const;
  // The maintenance window containing `now`, if any.
  std::optional<MaintenanceWindow> MaintenanceAt(int64_t now) const;
};

}  // namespace devserver
