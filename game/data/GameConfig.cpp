/*
 * Turns the rows of a configuration reply into look-up tables and answers questions about skills,
 * levels and experience from them. Tank, skill, tier and league numbers start at 1 and become
 * zero-based positions once InRange has accepted them. SetTankSkinConfog has to run before
 * SetTankConfig, because it creates the tank entries that the latter fills. Look-ups into the
 * vectors check the current size, so a call made before the matching setter gets a fallback value
 * instead of reading out of bounds. Look-ups of total experience saturate at the 64-bit limits.
 */
#include "game/data/GameConfig.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

namespace {

// These ratings are compiled in, not sent by the server; SetTankSkinConfog copies them into the
// entries it creates.
struct Ratings {
  int attack, health, speed;
};
// Fixed tank-menu ratings by TankType Destroyer to Hook.
constexpr std::array<Ratings, 7> kTankRatings{
    {{6, 5, 5}, {4, 9, 3}, {6, 3, 8}, {8, 5, 4}, {5, 7, 4}, {6, 8, 3}, {8, 5, 3}}};

// Turns whole percent into a fraction: 25 becomes 0.25.
constexpr float kPercent = 0.01f;

void Skip(const std::string& what) {
  engine::Log::Warning("[GameConfig] " + what + ": row skipped");
}

void OutOfTable(const std::string& lookUp) {
  engine::Log::Warning("[GameConfig] " + lookUp + ": out of the table");
}

// Both ends are included. An empty table gives a high of -1, so even index 0 is refused.
bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

// A sum overflows only when both operands have the same sign, so the sign of b alone tells which
// limit was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// A difference overflows only when the signs differ: a negative b can pass only the upper limit, a
// positive b only the lower one.
int64_t SaturatingSubtract(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// An overflowing product has two non-zero factors, so differing signs mean the lower limit and
// equal signs the upper one.
int64_t SaturatingMultiply(int64_t a, int64_t b) {
  int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// Any other text, an empty one included, counts as Collecting, so an unknown category does not
// drop its row.
AchievementCategory CategoryOf(const std::string& category) {
  if (category == "daily") return AchievementCategory::Daily;
  if (category == "common") return AchievementCategory::Common;
  if (category == "play") return AchievementCategory::Play;
  if (category == "battle") return AchievementCategory::Battle;
  return AchievementCategory::Collecting;
}

// Writes one detail as a start value and its level-up point. POWERUP, HP, HEALING and the default
// kinds share _stat, so when a skill has several of them the last one wins.
void ApplyDetail(PublicSkillStat& stat, const ConfigSkills::Detail& detail) {
  using Type = ConfigSkills::SKILL_DETAIL_TYPE;
  switch (detail.deatil_type) {
    case Type::COOLTIME:
      stat._coolTime = detail.begin_stat;
      stat._coolTimeLevelUpPoint = detail.factor;
      break;
    case Type::DURATION:
      stat._duration = detail.begin_stat;
      stat._durationLevelUpPoint = detail.factor;
      break;
    case Type::POWERUP:
      // A boost becomes a multiplier around 1: a begin_stat of 20 gives 1.2, and a factor of 5
      // gives a level-up point of 0.05.
      stat._stat = 1.0f + detail.begin_stat * kPercent;
      stat._statLevelUpPoint = detail.factor * kPercent;
      break;
    case Type::HP:
    case Type::HEALING:
      // A plain fraction without the leading 1: a begin_stat of 20 gives 0.2.
      stat._stat = detail.begin_stat * kPercent;
      stat._statLevelUpPoint = detail.factor * kPercent;
      break;
    case Type::RANGE:
      stat._range = detail.begin_stat;
      stat._rangeLevelUpPoint = detail.factor;
      break;
    default:  // DAMAGE and any other kind
      stat._stat = detail.begin_stat;
      stat._statLevelUpPoint = detail.factor;
      break;
  }
}

}  // namespace

// Discards the whole tank list, including what SetTankConfig wrote, so SetTankConfig must run
// again after each call.
void GameConfig::SetTankSkinConfog(const std::vector<ConfigTankSkin>& tankSkins) {
  _tankStatList->clear();
  for (const Ratings& ratings : kTankRatings) {
    TankStat& stat = _tankStatList->emplace_back();
    stat._attackRating = ratings.attack;
    stat._healthRating = ratings.health;
    stat._speedRating = ratings.speed;
  }
  for (const ConfigTankSkin& skin : tankSkins) {
    // The seven rating rows make seven entries, so tank numbers 1 to 7 pass here, one more than
    // _tankCount.
    if (!InRange(skin.tank_idx, 1, static_cast<int>(_tankStatList->size()))) {
      Skip("skin " + std::to_string(skin.skin_idx) + " of tank " + std::to_string(skin.tank_idx));
      continue;
    }
    _tankStatList[skin.tank_idx - 1].AddSkinInfo(skin.skin_idx, skin.name, skin.price_ruby, skin.price_gold);
  }
}

void GameConfig::SetTankConfig(const std::vector<ConfigTank>& tanks) {
  for (const ConfigTank& tank : tanks) {
    if (!InRange(tank.tank_idx, 1, static_cast<int>(_tankStatList->size()))) {
      Skip("tank " + std::to_string(tank.tank_idx));
      continue;
    }
    // Only the fields below are overwritten; the ratings and skins already in the entry stay.
    TankStat& stat = _tankStatList[tank.tank_idx - 1];
    stat._rubyPrice = tank.price_ruby;
    stat._maxHp = static_cast<float>(tank.hp);
    stat._primaryDamage = static_cast<float>(tank.attack_damage);
    stat._bulletCount = tank.attack_bullet_count;
    stat._primaryAttackSpeed = tank.attack_speed;
    stat._primaryAttackAngle = tank.attack_angle;
    stat._primaryAttackRange = tank.attack_range;
    stat._primaryReloadTime = tank.attack_reload_duration;
    stat._moveSpeed = tank.move_speed;
    stat._attackMoveSpeed = tank.move_speed2;
    stat._skillDamage = tank.skill_damage;
    stat._skillRange = tank.skill_range;
    stat._skillVelocity = tank.skill_speed;
    stat._skillReloadTime = tank.skill_reload_duration;
    stat._skillDuration = tank.skill_duration;
  }
}

void GameConfig::SetTankLevelConfig(const std::vector<ConfigTankLevel>& tankLevels) {
  for (const ConfigTankLevel& row : tankLevels) {
    if (!InRange(row.level, 0, 10)) {
      Skip("tank level " + std::to_string(row.level));
      continue;
    }
    _requiredTankTotalExp[row.level] = row.require_exp;
  }
  // Runs over the whole table, since one changed total alters the steps on both sides of it.
  // Totals of 0, 100 and 250 give steps of 100 and 150; entry 0 has no predecessor and is left
  // alone.
  for (size_t k = 1; k < _requiredTankExp->size(); ++k) {
    _requiredTankExp[k] = _requiredTankTotalExp[k] - _requiredTankTotalExp[k - 1];
  }
}

void GameConfig::SetPurchaseConfig(const std::vector<ConfigShop>& configShops) {
  _purchaseInfoDict->clear();
  for (const ConfigShop& shop : configShops) {
    // Without a product id the gold amount makes the key, so 500 gold becomes "Gold500" and two
    // such rows with equal amounts collide.
    const std::string key =
        shop.product_id.empty() ? "Gold" + std::to_string(shop.reward_gold) : shop.product_id;
    const PurchaseInfo info(shop.shop_idx, shop.price_ruby, shop.reward_gold, shop.reward_ruby);
    // emplace leaves an existing entry untouched, so the first row with a key wins.
    if (!_purchaseInfoDict->emplace(key, info).second)
      Skip("shop " + std::to_string(shop.shop_idx) + " repeats " + key);
  }
}

void GameConfig::SetPublicSkillConfig(const std::vector<ConfigSkills>& skills) {
  // Every skill gets an entry up front, so one absent from the reply reads as a default stat and
  // the positions of the others do not shift.
  _publicSkillStatList->assign(_publicSkillCount, PublicSkillStat());
  for (const ConfigSkills& skill : skills) {
    if (!InRange(skill.skill_idx, 1, _publicSkillCount) || !InRange(skill.tier, 1, 3)) {
      Skip("skill " + std::to_string(skill.skill_idx) + " of tier " + std::to_string(skill.tier));
      continue;
    }
    PublicSkillStat& stat = _publicSkillStatList[skill.skill_idx - 1];
    stat._grade = static_cast<PublicSkillGrade>(skill.tier - 1);
    // The row's own cooldown goes in before the details, so that a COOLTIME detail can replace it.
    stat._coolTime = skill.cooltime;
    stat._coolTimeLevelUpPoint = 0;
    for (const ConfigSkills::Detail& detail : skill.details) ApplyDetail(stat, detail);
  }
}

void GameConfig::SetAchievementConfig(const std::vector<ConfigAchievement>& daily,
                                      const std::vector<ConfigAchievement>& allTime) {
  _achievementConfigDict->clear();
  const auto add = [](const ConfigAchievement& record, bool isDaily) {
    const std::string name = "achievement " + std::to_string(record.achievement_idx);
    AchievementReward reward = AchievementReward::Gold;
    int count = 0;
    // Gold takes precedence over ruby, and the chest number matters only when neither amount is
    // positive.
    if (record.reward_gold > 0) {
      count = record.reward_gold;
    } else if (record.reward_ruby > 0) {
      reward = AchievementReward::Ruby;
      count = record.reward_ruby;
    } else if (InRange(record.reward_booty, 0, static_cast<int>(AchievementReward::Skin) - 1)) {
      // Chest number 0 becomes the reward with value 1, and so on; the upper bound of Skin - 1
      // keeps the result from passing Skin. An all-time row counts as one, whatever its
      // reward_booty_count says.
      reward = static_cast<AchievementReward>(record.reward_booty + 1);
      count = isDaily ? record.reward_booty_count : 1;
    } else {
      Skip(name + " with chest " + std::to_string(record.reward_booty));
      return;
    }
    const AchievementConfig config(CategoryOf(record.category), record.type, reward, record.goal, count);
    if (!_achievementConfigDict->emplace(record.achievement_idx, config).second) Skip(name + " repeated");
  };
  // Daily records go in first, so a number found in both lists keeps its daily record.
  for (const ConfigAchievement& record : daily) add(record, true);
  for (const ConfigAchievement& record : allTime) add(record, false);
}

void GameConfig::SetLeagueTypeConfig(const std::vector<ConfigLeagueTier>& leagueTiers) {
  _leagueTypeConfigList->clear();
  // All leagues are created before any row is read, so rows may come in any order and a league
  // without rows still has its entry.
  for (int league = 0; league < _leagueCount; ++league) {
    _leagueTypeConfigList->emplace_back(static_cast<LeagueType>(league));
  }
  for (const ConfigLeagueTier& tier : leagueTiers) {
    if (!InRange(tier.league_idx, 1, _leagueCount) || !InRange(tier.league_tier, 1, _leagueTierCount)) {
      Skip("league " + std::to_string(tier.league_idx) + " tier " + std::to_string(tier.league_tier));
      continue;
    }
    intPair& range = _leagueTypeConfigList[tier.league_idx - 1]._leaguePointList[tier.league_tier - 1];
    range._x = tier.min_point;
    range._y = tier.max_point;
  }
}

void GameConfig::SetSkillRequiredDateConfig(const std::vector<ConfigSkillLevel>& skillLevelList) {
  _publicSkillUpgradeDataList->assign(3, PublicSkillUpgradeData());
  // The leading (0, 0) makes an entry's position equal its level: rows of 2 and 4 cards give 0, 2,
  // 4, where level 1 finds 2.
  for (PublicSkillUpgradeData& grade : _publicSkillUpgradeDataList) grade._requiredData.emplace_back(0, 0);
  // Entries take the order of the list: the server lists each tier's levels in ascending order.
  for (const ConfigSkillLevel& row : skillLevelList) {
    if (!InRange(row.tier, 1, 3)) continue;
    _publicSkillUpgradeDataList[row.tier - 1]._requiredData.emplace_back(row.require_count, row.require_gold);
  }
}

void GameConfig::SetRotationTankConfig(const ConfigTankRotation& rotationTank) {
  // Tanks missing from the new rotation must lose the flag they had from the previous one.
  _isRotationTank->fill(false);
  for (const int32_t tank : rotationTank.tank_idxes) {
    if (!InRange(tank, 1, _tankCount)) {
      Skip("rotation tank " + std::to_string(tank));
      continue;
    }
    _isRotationTank[tank - 1] = true;
  }
}

int GameConfig::GetTotalChestRequiredCount(int level) {
  static constexpr std::array<int, 5> kTotals{0, 50, 150, 300, 500};
  if (InRange(level, 0, 4)) return kTotals[level];
  // Past level 4 each level adds 200: level 5 gives 200 * 5 - 300 = 700, which is 500 + 200. The
  // 64-bit product keeps a huge level from overflowing before the clamp.
  const int64_t total = int64_t{200} * level - 300;
  return static_cast<int>(
      std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The reference points into the table, so it must not be kept across a call of
// SetPublicSkillConfig, which rebuilds it.
const PublicSkillStat& GameConfig::GetPublicSkillStat(PublicSkillType skillType) {
  static const PublicSkillStat kNone;
  const int index = static_cast<int>(skillType);
  if (!InRange(index, 0, static_cast<int>(_publicSkillStatList->size()) - 1)) {
    OutOfTable("GetPublicSkillStat(" + std::to_string(index) + ")");
    return kNone;
  }
  return _publicSkillStatList[index];
}

// The bounds check shared by the upgrade look-ups: a non-null result guarantees that
// _requiredData[level] exists, so callers index it directly. lookUp names the caller in the
// warning.
const PublicSkillUpgradeData* GameConfig::UpgradeData(PublicSkillGrade grade, int level, const char* lookUp) {
  const int index = static_cast<int>(grade);
  const bool known = InRange(index, 0, static_cast<int>(_publicSkillUpgradeDataList->size()) - 1);
  if (known &&
      InRange(level, 0, static_cast<int>(_publicSkillUpgradeDataList[index]._requiredData.size()) - 1)) {
    return &_publicSkillUpgradeDataList[index];
  }
  OutOfTable(std::string(lookUp) + "(" + std::to_string(index) + ", " + std::to_string(level) + ")");
  return nullptr;
}

int GameConfig::GetPublicSkillUpgradeRequiredCount(PublicSkillGrade grade, int level) {
  const PublicSkillUpgradeData* data = UpgradeData(grade, level, "GetPublicSkillUpgradeRequiredCount");
  return data == nullptr ? 0 : data->_requiredData[level]._x;
}

int GameConfig::GetPublicSkillUpgradeRequiredGold(PublicSkillGrade grade, int level) {
  const PublicSkillUpgradeData* data = UpgradeData(grade, level, "GetPublicSkillUpgradeRequiredGold");
  return data == nullptr ? 0 : data->_requiredData[level]._y;
}

int GameConfig::GetPublicSkillUpgradeRequiredTotalCount(PublicSkillGrade grade, int level) {
  const PublicSkillUpgradeData* data = UpgradeData(grade, level, "GetPublicSkillUpgradeRequiredTotalCount");
  if (data == nullptr) return 0;
  int64_t total = 0;
  // With 0, 2 and 4 cards in the table, level 2 totals 6.
  for (int entry = 0; entry <= level; ++entry) total += data->_requiredData[entry]._x;
  return static_cast<int>(
      std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// This is a size, so the highest level the other upgrade look-ups accept is one less: a table of
// 0, 2, 4 answers 3, and its last valid level is 2.
int GameConfig::GetPublicSkillMaxLevel(PublicSkillGrade grade) {
  const int index = static_cast<int>(grade);
  if (!InRange(index, 0, static_cast<int>(_publicSkillUpgradeDataList->size()) - 1)) {
    OutOfTable("GetPublicSkillMaxLevel(" + std::to_string(index) + ")");
    return 0;
  }
  return static_cast<int>(_publicSkillUpgradeDataList[index]._requiredData.size());
}

// Reads one position below the level, so level 1 reads entry 0 and level 10 and above read entry
// 9. Entry 10, the step beyond level 10, is used by GetRequiredTotalExp instead.
int64_t GameConfig::GetRequiredTankExp(int level) {
  if (level < 1) {
    OutOfTable("GetRequiredTankExp(" + std::to_string(level) + ")");
    return 0;
  }
  return _requiredTankExp[std::min(level, 10) - 1];
}

int64_t GameConfig::GetRequiredTotalExp(int level) {
  if (level < 1) {
    OutOfTable("GetRequiredTotalExp(" + std::to_string(level) + ")");
    return 0;
  }
  if (level <= 10) return _requiredTankTotalExp[level - 1];
  // With a total of 900 at level 10 and a last step of 100, level 12 begins at 900 + 2 * 100 =
  // 1100.
  return SaturatingAdd(_requiredTankTotalExp[9], SaturatingMultiply(level - 10, _requiredTankExp[10]));
}

int64_t GameConfig::GetTankLevelStepExp(int level) {
  // The largest int is refused because level + 1 would overflow.
  if (level < 1 || level == std::numeric_limits<int>::max()) {
    OutOfTable("GetTankLevelStepExp(" + std::to_string(level) + ")");
    return 0;
  }
  return SaturatingSubtract(GetRequiredTotalExp(level + 1), GetRequiredTotalExp(level));
}

int GameConfig::GetTankLevel(int64_t exp) {
  int level = 0;
  for (int next = 1; next <= 10; ++next) {
    const int64_t total = _requiredTankTotalExp[next - 1];
    // Stops at the first total that exp does not reach, or at one that does not rise above its
    // predecessor. A table still full of zeros therefore gives level 1 for 0 experience, not level
    // 10.
    if (total > exp || (next > 1 && total <= _requiredTankTotalExp[next - 2])) return level;
    level = next;
  }
  // Past level 10 every level costs the last step again: count them at once instead of one by one.
  const int64_t step = _requiredTankExp[10];
  // Guards the division below against zero, and against a negative step that would turn huge once
  // unsigned.
  if (step <= 0) return level;
  // exp is at least the level 10 total here, so the unsigned difference is exact even where a
  // signed one would overflow. With a total of 900 and a step of 100, an exp of 1150 leaves 250,
  // which is two more levels: 12.
  const uint64_t beyond = static_cast<uint64_t>(exp) - static_cast<uint64_t>(_requiredTankTotalExp[9]);
  const uint64_t more = beyond / static_cast<uint64_t>(step);
  return static_cast<int>(std::min<uint64_t>(10 + more, std::numeric_limits<int>::max()));
}

// Unlike the other look-ups this one does not log; -1 is its answer for an unknown tank as well as
// for an absent skin.
int GameConfig::GetSkinListIndex(TankType tankType, int skinIndex) {
  const int tank = static_cast<int>(tankType);
  if (!InRange(tank, 0, static_cast<int>(_tankStatList->size()) - 1)) return -1;
  const std::vector<TankSkin>& skins = _tankStatList[tank]._tankSkinConfigList;
  const auto found =
      std::find_if(skins.begin(), skins.end(), [&](const TankSkin& s) { return s._skinIndex == skinIndex; });
  return found == skins.end() ? -1 : static_cast<int>(found - skins.begin());
}
