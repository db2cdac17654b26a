#pragma once

#include <cstdint>
#include <vector>

#include "game/data/DateTime.h"
#include "game/data/SkillIdxCount.h"
#include "game/data/TankIdxCount.h"
#include "game/data/UserTankStats.h"
#include "game/net/protocol/GetUserInfo.h"
#include "game/types/PublicSkillType.h"
#include "game/types/TankType.h"

// Copies a user-state reply into GameData, field by field in a fixed order. Every index the server
// sends is checked against GameData's tables: a row that breaks them is skipped with a warning and
// the rest goes on, so nothing is ever written outside a table.
class UserInfoApplier {
 public:
  UserInfoApplier() = delete;

  // False, with a warning and nothing written, when a record the filling reads is missing (a
  // success reply whose data was null).
  static bool HasRecords(const WebProtocol::ToClient::GetUserInfo& reply);
  // Fills GameData from a reply that HasRecords accepts.
  static void Apply(const WebProtocol::ToClient::GetUserInfo& reply);

  // Most used tank: the first entry, replaced only by a strictly greater count; None when empty.
  static TankType FavoriteTank(const std::vector<TankIdxCount>& useTanks);
  // Tank whose eliminations add up highest (strictly above the best so far, from 0); None when none
  // eliminated anything.
  static TankType MvpTank(const std::vector<UserTankStats>& tankStats);
  // As FavoriteTank, over skills; PublicSkillType::None when empty.
  static PublicSkillType FavoriteSkill(const std::vector<SkillIdxCount>& useSkills);
  // Now plus `seconds`, read afresh; the seconds are clamped to the 32-bit range.
  static DateTime FromNow(int64_t seconds);

 private:
  static void ApplyProfile(const WebProtocol::ToClient::GetUserInfo& reply);
  static void ApplyTimes(const WebProtocol::ToClient::GetUserInfo& reply);
  static void ApplyChests(const std::vector<int32_t>& booties);
  static void ApplyTanks(const std::vector<UserTankStats>& tankStats);
  static void ApplySkins(const std::vector<UserTankSkin>& skins);
  static void ApplySkills(const std::vector<UserSkills>& skills);
  static void ApplyStats(const WebProtocol::ToClient::GetUserInfo& reply);
  static void ApplyAchievements(const WebProtocol::ToClient::GetUserInfo& reply);
};
