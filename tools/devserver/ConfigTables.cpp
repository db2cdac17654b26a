/*
 * Serves look-ups over the loaded tables by scanning from the front, so the first matching row
 * wins and a row look-up that misses returns nullptr. The returned pointers lead into the vectors
 * and hold only while those stay unchanged. The level and league arithmetic uses fixed positions
 * and front() without testing sizes, relying on the checks made at load time.
 */
#include "tools/devserver/ConfigTables.h"

#include <algorithm>

namespace devserver {
namespace {

// The column is a member pointer, so the same scan finds skins by skin_idx or by tank_idx.
template <typename Row, typename Key>
const Row* FindRow(const std::vector<Row>& rows, Key Row::*key, int value) {
  for (const Row& row : rows) {
    if (row.*key == value) return &row;
  }
  return nullptr;
}

}  // namespace

const TankRow* ConfigTables::Tank(int tankIdx) const {
  return FindRow(tanks, &TankRow::tank_idx, tankIdx);
}
const SkinRow* ConfigTables::Skin(int skinIdx) const {
  return FindRow(skins, &SkinRow::skin_idx, skinIdx);
}
// Several skins may share a tank_idx, so the row order decides which one is returned.
const SkinRow* ConfigTables::DefaultSkin(int tankIdx) const {
  return FindRow(skins, &SkinRow::tank_idx, tankIdx);
}
const SkillRow* ConfigTables::Skill(int skillIdx) const {
  return FindRow(skills, &SkillRow::skill_idx, skillIdx);
}
const ShopRow* ConfigTables::Shop(int shopIdx) const {
  return FindRow(shop, &ShopRow::shop_idx, shopIdx);
}

const AchievementRow* ConfigTables::Achievement(int achievementIdx) const {
  const AchievementRow* row = FindRow(dailyAchievements, &AchievementRow::achievement_idx, achievementIdx);
  return row != nullptr ? row
                        : FindRow(alltimeAchievements, &AchievementRow::achievement_idx, achievementIdx);
}

const SkillLevelRow* ConfigTables::UpgradeCost(int tier, int level) const {
  for (const SkillLevelRow& row : skillLevels) {
    if (row.tier == tier && row.level == level) return &row;
  }
  return nullptr;
}

// Counting suffices because a tier's rows run 1, 2, ... without gaps: four rows upgrade levels 1
// to 4, so the maximum is 5. A tier without rows gives 1.
int ConfigTables::MaxSkillLevel(int tier) const {
  const auto count = std::count_if(skillLevels.begin(), skillLevels.end(),
                                   [tier](const SkillLevelRow& row) { return row.tier == tier; });
  return static_cast<int>(count) + 1;
}

int64_t ConfigTables::RequiredTotalExp(int level) const {
  if (level <= 1) return tankLevels.front().require_exp;
  if (level <= 10) return tankLevels[static_cast<size_t>(level - 1)].require_exp;
  // Row i holds the total at which level i + 1 begins, so level 11 comes out as row 9 plus one
  // step, which is row 10.
  const int64_t lastStep = int64_t{tankLevels[10].require_exp} - tankLevels[9].require_exp;
  return tankLevels[9].require_exp + int64_t{level - 10} * lastStep;
}

int ConfigTables::TankLevel(int64_t exp) const {
  int level = 0;
  while (level < 11 && RequiredTotalExp(level + 1) <= exp) ++level;
  if (level < 11) return level;
  const int64_t lastStep = int64_t{tankLevels[10].require_exp} - tankLevels[9].require_exp;
  // Totals rise strictly, so lastStep is above 0. With row 10 at 1000 and a step of 100, 1250
  // gives beyond 2 and level 13.
  const int64_t beyond = (exp - tankLevels[10].require_exp) / lastStep;
  // The cap applies in 64 bits, before the cast could overflow.
  return static_cast<int>(std::min<int64_t>(11 + beyond, 1000000));
}

std::pair<int, int> ConfigTables::LeagueOf(int point) const {
  const LeagueTierRow* lowest = &leagueTiers.front();
  const LeagueTierRow* highest = &leagueTiers.front();
  // A range excludes its max_point. The outermost tiers are tracked in the same pass, for points
  // below or above all ranges.
  for (const LeagueTierRow& row : leagueTiers) {
    if (point >= row.min_point && point < row.max_point) return {row.league_idx, row.league_tier};
    if (row.min_point < lowest->min_point) lowest = &row;
    if (row.max_point > highest->max_point) highest = &row;
  }
  const LeagueTierRow* row = point < lowest->min_point ? lowest : highest;
  return {row->league_idx, row->league_tier};
}

const TankSaleRow* ConfigTables::TankSaleAt(int tankIdx, int64_t now) const {
  for (const TankSaleRow& sale : tankSales) {
    if (sale.tank_idx == tankIdx && sale.begin_at <= now && now < sale.end_at) return &sale;
  }
  return nullptr;
}

std::optional<MaintenanceWindow> ConfigTables::MaintenanceAt(int64_t now) const {
  for (const MaintenanceWindow& window : maintenance) {
    if (window.begin_at <= now && now < window.end_at) return window;
  }
  return std::nullopt;
}

}  // namespace devserver
