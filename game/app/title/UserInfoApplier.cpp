/*
 * Turns one GetUserInfo reply into GameData's global state. HasRecords must accept the reply
 * first, because Apply follows the optional records without testing them again. The Apply steps
 * run in a fixed order and share results through GameData: the statistics divide a crown total
 * that the profile step wrote. Wire indexes count from one and tables from zero, so helpers check
 * the range and then subtract one.
 */
#include "game/app/title/UserInfoApplier.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"

namespace ToClient = WebProtocol::ToClient;

namespace {

constexpr int kWireTankCount = 7;  // Destroyer to Hook
constexpr int kLeagueCount = 6;

void Skip(const std::string& what) {
  engine::Log::Warning("[VorrakManager] GetUserInfo skips " + what);
}

bool InRange(int64_t value, int64_t low, int64_t high) {
  return value >= low && value <= high;
}

// Values past the 32-bit range stick at its ends instead of wrapping: 3,000,000,000 becomes
// 2,147,483,647.
int ClampToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A one-based league number into `out`; out of range leaves `out` as it was.
void ReadLeague(int32_t leagueIdx, LeagueType& out, const char* what) {
  // 1 gives league type 0 and 6 gives type 5; 0 or 7 is logged and the league from before stays.
  if (!InRange(leagueIdx, 1, kLeagueCount)) {
    Skip(std::string(what) + " " + std::to_string(leagueIdx));
    return;
  }
  out = static_cast<LeagueType>(leagueIdx - 1);
}

int64_t SumCounts(const std::vector<TankIdxCount>& counts) {
  // Added up in 64 bits so that many large counts do not overflow on the way; a caller that needs
  // an int clamps the result.
  int64_t sum = 0;
  for (const TankIdxCount& entry : counts) sum += entry.count;
  return sum;
}

// The entry with the strictly greatest count, the earliest on ties, among those whose index is in
// [1, highest]; null when none is.
template <class Entry, class Index>
const Entry* MostCounted(const std::vector<Entry>& entries, Index index, int highest, const char* what) {
  const Entry* best = nullptr;
  for (const Entry& entry : entries) {
    if (!InRange(index(entry), 1, highest)) {
      Skip(std::string(what) + " " + std::to_string(index(entry)));
      continue;
    }
    // Counts 5, 9, 9 pick the second entry: 9 beats 5, but the later 9 does not beat an equal one.
    // The first valid entry is taken even with a count of 0.
    if (best == nullptr || entry.count > best->count) best = &entry;
  }
  return best;
}

}  // namespace

bool UserInfoApplier::HasRecords(const ToClient::GetUserInfo& reply) {
  // Only the single records are tested. The lists for tanks, skins, skills and achievements may be
  // empty, and their loops then do nothing.
  const bool complete = reply.userInfo && reply.userStats && reply.userSeasonStats && reply.userBooties &&
                        reply.userAds && reply.userTutorial && reply.userAttend;
  if (!complete) engine::Log::Warning("[VorrakManager] GetUserInfo reply without the user's records");
  return complete;
}

void UserInfoApplier::Apply(const ToClient::GetUserInfo& reply) {
  // Each applied user state sets the retry count back to 3.
  GameData::_networkErrorRetryCount = 3;
  ApplyProfile(reply);
  ApplyTimes(reply);
  ApplyChests(reply.userBooties->booties);
  ApplyTanks(reply.userTankStats);
  ApplySkins(reply.userTankSkins);
  ApplySkills(reply.userSkills);
  ApplyStats(reply);
  ApplyAchievements(reply);
}

void UserInfoApplier::ApplyProfile(const ToClient::GetUserInfo& reply) {
  const UserInfo& info = *reply.userInfo;
  const UserSeasonStats& season = *reply.userSeasonStats;
  GameData::_nickName = info.nickname;
  GameData::_gameTag = info.battle_tag;
  GameData::_tutorialStep = reply.userTutorial->tutorial_step;
  GameData::_nicknameChangeTicket = info.nickname_ticket;
  // GameData keeps its earlier league when the number is out of range, while the tier and points
  // below are taken over regardless.
  ReadLeague(season.league_idx, GameData::_leagueType, "league");
  GameData::_leagueTier = season.league_tier;
  GameData::_leaguePoint = season.point;
  GameData::_playCount = season.play_count;
  GameData::_gold = info.gold;
  GameData::_ruby = info.ruby;
  GameData::_totalCrownCount = reply.userStats->crown;
  GameData::_rank = reply.rank;
}

// The reply gives time left in seconds, so each value is turned into an end time on this device's
// clock. A delay between reply and call moves the end times later by as much.
void UserInfoApplier::ApplyTimes(const ToClient::GetUserInfo& reply) {
  const UserAds& ads = *reply.userAds;
  GameData::_doubleBonusExpireDateTime = FromNow(ads.exp_second);
  GameData::_goldRushBonusExpireDateTime = FromNow(ads.coin_second);
  GameData::_fuelRefillCount = ads.ads_ticket;
  GameData::_refillFuelRefreshTime = FromNow(ads.double_ticket_reset_second);
  GameData::_reservationRewardExpireDateTime = FromNow(reply.reservationRewardRemainSecond);
}

void UserInfoApplier::ApplyChests(const std::vector<int32_t>& booties) {
  if (booties.size() > GameData::_chestCount->size())
    Skip("chest counts past " + std::to_string(booties.size()));
  // The shorter length wins: extra counts are dropped, and chests the reply does not cover keep
  // their old count.
  const size_t count = std::min(booties.size(), GameData::_chestCount->size());
  for (size_t i = 0; i < count; ++i) GameData::_chestCount[i] = booties[i];
}

// Row k is tank type k, whatever its own tank_idx says.
void UserInfoApplier::ApplyTanks(const std::vector<UserTankStats>& tankStats) {
  // A wrong number of rows is only reported; the rows that fit are still copied, and tanks without
  // a row keep their values.
  if (tankStats.size() != GameData::_tankLevel->size()) {
    Skip("tank rows: " + std::to_string(tankStats.size()) + " instead of " +
         std::to_string(GameData::_tankLevel->size()));
  }
  // Only the level table's size bounds the loop, so the fuel and experience tables must be at
  // least as long.
  const size_t count = std::min(tankStats.size(), GameData::_tankLevel->size());
  for (size_t k = 0; k < count; ++k) {
    GameData::_tankFuelCount[k] = tankStats[k].ticket;
    GameData::_tankExp[k] = tankStats[k].exp;
    GameData::_tankLevel[k] = tankStats[k].level;
  }
}

// Marks owned skins only; a skin no longer listed keeps its mark until InitGameData.
void UserInfoApplier::ApplySkins(const std::vector<UserTankSkin>& skins) {
  for (const UserTankSkin& skin : skins) {
    const int tank = skin.tank_idx - 1;
    if (!InRange(tank, 0, static_cast<int64_t>(GameData::_isPurchasedSkin->size()) - 1)) {
      Skip("skin " + std::to_string(skin.skin_idx) + " of tank " + std::to_string(skin.tank_idx));
      continue;
    }
    std::vector<bool>& owned = GameData::_isPurchasedSkin[tank];
    // Ownership is kept by the skin's place in that tank's configured list, not by its id, so the
    // configuration has to be loaded before the user state is applied.
    const int position = GameConfig::GetSkinListIndex(static_cast<TankType>(tank), skin.skin_idx);
    if (!InRange(position, 0, static_cast<int64_t>(owned.size()) - 1)) {
      Skip("unlisted skin " + std::to_string(skin.skin_idx) + " of tank " + std::to_string(skin.tank_idx));
      continue;
    }
    owned[position] = true;
  }
}

void UserInfoApplier::ApplySkills(const std::vector<UserSkills>& skills) {
  for (const UserSkills& skill : skills) {
    // Index 1 goes to slot 0. The check uses the level table's size, so the card table must not be
    // shorter.
    if (!InRange(skill.skill_idx, 1, static_cast<int64_t>(GameData::_publicSkillLevel->size()))) {
      Skip("skill " + std::to_string(skill.skill_idx));
      continue;
    }
    GameData::_publicSkillLevel[skill.skill_idx - 1] = skill.level;
    GameData::_publicSkillCardCount[skill.skill_idx - 1] = skill.count;
  }
}

void UserInfoApplier::ApplyStats(const ToClient::GetUserInfo& reply) {
  const UserStats& stats = *reply.userStats;
  const UserSeasonStats& season = *reply.userSeasonStats;
  // Gated on the all-time league, read from the season's best.
  if (stats.league_idx <= 0) {
    GameData::_bestLeagueType = LeagueType::Bronze;
  } else {
    ReadLeague(season.max_league_idx, GameData::_bestLeagueType, "best league");
  }
  GameData::_bestLeaguePoint = season.max_point;
  GameData::_totalPlayCount = stats.play_count;
  // Not finite without plays; whoever shows them tests for that.
  GameData::_crownPerPlay =
      static_cast<float>(GameData::_totalCrownCount) / static_cast<float>(GameData::_totalPlayCount);
  // The sum may exceed an int, so it is clamped before it is stored.
  GameData::_totalEliminateCount = ClampToInt(SumCounts(stats.destroy_tank_idxes));
  GameData::_eliminatePerPlay =
      static_cast<float>(GameData::_totalEliminateCount) / static_cast<float>(GameData::_totalPlayCount);
  GameData::_dailyRewardCount = reply.userAttend->attend_count;
  GameData::_isDailyRewardPopup = reply.userAttend->attend_now;
  GameData::_favoriteTankType = FavoriteTank(stats.use_tank_idxes);
  GameData::_mvpTankType = MvpTank(reply.userTankStats);
  GameData::_bestKillChainCount = stats.destroy_streak;
  GameData::_favoritePublicSkill = FavoriteSkill(stats.use_skill_idxes);
  GameData::_totalBigCrownCount = stats.big_crown;
}

void UserInfoApplier::ApplyAchievements(const ToClient::GetUserInfo& reply) {
  // Emptied first, or every reload would append the same achievements again. Daily entries come
  // before the all-time ones.
  GameData::_userAchievementList->clear();
  for (const UserAchievement& entry : reply.userDailyAchievement)
    GameData::_userAchievementList->push_back(entry);
  for (const UserAchievement& entry : reply.userAlltimeAchievement)
    GameData::_userAchievementList->push_back(entry);
}

TankType UserInfoApplier::FavoriteTank(const std::vector<TankIdxCount>& useTanks) {
  const TankIdxCount* best = MostCounted(
      useTanks, [](const TankIdxCount& e) { return e.tank_idx; }, kWireTankCount, "used tank");
  // `best` is also null when every entry was out of range, so such a list gives None as an empty
  // one does.
  return best ? static_cast<TankType>(best->tank_idx - 1) : TankType::None;
}

// Here a row's own tank_idx names the tank, unlike ApplyTanks, which goes by position.
TankType UserInfoApplier::MvpTank(const std::vector<UserTankStats>& tankStats) {
  const UserTankStats* best = nullptr;
  int64_t bestSum = 0;
  for (const UserTankStats& row : tankStats) {
    if (!InRange(row.tank_idx, 1, kWireTankCount)) {
      Skip("tank row " + std::to_string(row.tank_idx));
      continue;
    }
    const int64_t sum = SumCounts(row.destroy_tank_idxes);
    // Starting from 0, a row without eliminations never wins. Sums 0, 4, 9, 9 end with the third
    // row, since the last only equals it.
    if (sum > bestSum) {
      best = &row;
      bestSum = sum;
    }
  }
  return best ? static_cast<TankType>(best->tank_idx - 1) : TankType::None;
}

PublicSkillType UserInfoApplier::FavoriteSkill(const std::vector<SkillIdxCount>& useSkills) {
  // The value of None serves as the highest valid one-based index, which holds only while None
  // directly follows the last real skill in the enum.
  const SkillIdxCount* best = MostCounted(
      useSkills, [](const SkillIdxCount& e) { return e.skill_idx; }, static_cast<int>(PublicSkillType::None),
      "used skill");
  return best ? static_cast<PublicSkillType>(best->skill_idx - 1) : PublicSkillType::None;
}

DateTime UserInfoApplier::FromNow(int64_t seconds) {
  // Zero or negative seconds give a time that is already reached or past.
  return DateTime::Now().AddSeconds(ClampToInt(seconds));
}
