#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/WorldLocal.h"
#include "game/data/DateTime.h"
#include "game/data/TankIdxCount.h"
#include "game/data/UserAchievement.h"
#include "game/types/ChestType.h"
#include "game/types/LeagueType.h"
#include "game/types/PublicSkillType.h"
#include "game/types/SocialAuthType.h"
#include "game/types/TankType.h"

// Everything the client knows about the signed-in user and the current run, kept apart per client world.
// Every subsystem reads and writes the fields directly; the user-state reload overwrites the server-reported
// ones. The selected tank, skin and skill, the "new" skill badges, the sign-in kind and the accepted terms
// persist in the engine's preference store.
class GameData {
 public:
  GameData() = delete;

  // Run flags and modes.
  static inline engine::WorldLocal<bool> _isCrownBattlePlaying = false;  // a crown match was just played
  // Moving to another room keeps the match counters.
  static inline engine::WorldLocal<bool> _isTransferRoom = false;
  static inline engine::WorldLocal<bool> _isBotPlayer = false;       // developer bot mode
  static inline engine::WorldLocal<bool> _isObserverPlayer = false;  // developer observer mode
  static inline engine::WorldLocal<int> _tutorialStep = 0;  // 0: the tutorial match has not been played
  static inline engine::WorldLocal<TankType> _practiceTankType = TankType::None;
  static inline engine::WorldLocal<int> _practiceTankSkinIndex = 0;  // skin list position
  static inline engine::WorldLocal<int> _tankMenuTabIndex = 0;
  // Retries the network-error dialog has left.
  static inline engine::WorldLocal<int> _networkErrorRetryCount = 3;
  // Results left before the next interstitial ad.
  static inline engine::WorldLocal<int> _interstitialWaitCount = 4;
  // Matches left before the gold rush is offered again.
  static inline engine::WorldLocal<int> _inGameBuffRemainPlayCount = 2;

  // Counters of the current match, reset when the matchmaking connects (unless moving rooms).
  static inline engine::WorldLocal<int> _currentGameBigCrownCount = 0;
  static inline engine::WorldLocal<int> _currentGameEarnedCrownCount = 0;  // crowns other than big ones
  static inline engine::WorldLocal<int> _currentGameKillCount = 0;
  static inline engine::WorldLocal<int> _currentKillChainCount = 0;
  // Kills per one-based tank type.
  static inline engine::WorldLocal<std::vector<TankIdxCount>> _eliminateTankList;
  static inline engine::WorldLocal<float> _currentGameTotalDamage = 0;        // dealt
  static inline engine::WorldLocal<float> _currentGameTotalEarnedDamage = 0;  // taken
  static inline engine::WorldLocal<float> _currentGameShieldDamage = 0;       // absorbed by the own shields
  static inline engine::WorldLocal<float> _currentGameSurvivalTime = 0;       // seconds
  static inline engine::WorldLocal<int> _currentGameGoldCount = 0;
  static inline engine::WorldLocal<int> _currentGameGoldRushCount = 0;
  static inline engine::WorldLocal<int> _currentGameWoodBoxDestroyCount = 0;
  static inline engine::WorldLocal<int> _currentGameWoodDestroyCount = 0;
  static inline engine::WorldLocal<int> _currentGameRoadLampDestroyCount = 0;

  // User state as the server last reported it.
  static inline engine::WorldLocal<int64_t> _userIndex = -1;  // -1 until sign-in
  static inline engine::WorldLocal<std::string> _gameTag;
  static inline engine::WorldLocal<std::string> _nickName;
  static inline engine::WorldLocal<int> _nicknameChangeTicket = 0;
  static inline engine::WorldLocal<int> _gold = 0;
  static inline engine::WorldLocal<int> _ruby = 0;
  static inline engine::WorldLocal<LeagueType> _leagueType = LeagueType::Bronze;
  static inline engine::WorldLocal<int> _leagueTier = 0;
  static inline engine::WorldLocal<int> _leaguePoint = 0;
  static inline engine::WorldLocal<int> _playCount = 0;  // this season
  static inline engine::WorldLocal<int64_t> _rank = 0;
  static inline engine::WorldLocal<LeagueType> _bestLeagueType = LeagueType::Bronze;
  static inline engine::WorldLocal<int> _bestLeaguePoint = 0;
  static inline engine::WorldLocal<int> _totalPlayCount = 0;
  static inline engine::WorldLocal<int> _totalCrownCount = 0;
  static inline engine::WorldLocal<int> _totalBigCrownCount = 0;
  static inline engine::WorldLocal<int> _totalEliminateCount = 0;
  // Not finite when no match was counted: whoever shows them tests for that.
  static inline engine::WorldLocal<float> _crownPerPlay = 0;
  static inline engine::WorldLocal<float> _eliminatePerPlay = 0;
  // None when the server lists nothing.
  static inline engine::WorldLocal<TankType> _favoriteTankType = TankType::Destroyer;
  static inline engine::WorldLocal<TankType> _mvpTankType = TankType::Destroyer;
  static inline engine::WorldLocal<int> _bestKillChainCount = 0;
  static inline engine::WorldLocal<PublicSkillType> _favoritePublicSkill = PublicSkillType::AttackUp;
  static inline engine::WorldLocal<std::array<int, 5>> _chestCount{};  // by ChestType
  // By TankType Destroyer to Hammer; -1 marks an owned tank.
  static inline engine::WorldLocal<std::array<int, 6>> _tankFuelCount{};
  static inline engine::WorldLocal<std::array<int, 6>> _tankLevel{};
  static inline engine::WorldLocal<std::array<int64_t, 6>> _tankExp{};  // total experience
  // By TankType Destroyer to Hammer, then by the skin's position in GameConfig's skin list.
  static inline engine::WorldLocal<std::vector<std::vector<bool>>> _isPurchasedSkin;
  // By PublicSkillType; 0: not owned.
  static inline engine::WorldLocal<std::array<int, 10>> _publicSkillLevel{};
  static inline engine::WorldLocal<std::array<int, 10>> _publicSkillCardCount{};
  // Daily entries, then all-time ones.
  static inline engine::WorldLocal<std::vector<UserAchievement>> _userAchievementList;
  static inline engine::WorldLocal<int> _dailyRewardCount = 0;         // days attended
  static inline engine::WorldLocal<bool> _isDailyRewardPopup = false;  // a daily reward is waiting today
  static inline engine::WorldLocal<int> _fuelRefillCount = 0;          // ad-funded refills left
  static inline engine::WorldLocal<bool> _isStarterPackPurchased = false;
  static inline engine::WorldLocal<bool> _isBeteranPackPurchased = false;

  // Local date-times; server seconds become now plus the seconds.
  static inline engine::WorldLocal<DateTime> _refillFuelRefreshTime = DateTime::Today();
  static inline engine::WorldLocal<DateTime> _reservationRewardExpireDateTime;
  static inline engine::WorldLocal<DateTime> _doubleBonusExpireDateTime;
  static inline engine::WorldLocal<DateTime> _goldRushBonusExpireDateTime;
  static inline engine::WorldLocal<DateTime> _lastAdFinishDateTime = DateTime::Today();
  static inline engine::WorldLocal<DateTime> _rubySaleEventStartTime = DateTime::Today();
  static inline engine::WorldLocal<DateTime> _rubySaleEventEndTime = DateTime::Today();
  // Ten years ahead until a maintenance is announced, which the lobby takes as none.
  static inline engine::WorldLocal<DateTime> _maintenanceDateTime = DateTime::Today().AddYears(10);
  static inline engine::WorldLocal<bool> _isDoubleBonus = false;
  static inline engine::WorldLocal<bool> _isGoldRush = false;

  // Rebuilds _isPurchasedSkin: for Destroyer to Hammer, one false per skin the configuration lists.
  static void InitGameData();

  // Stored preferences; 0 when nothing is stored, and a stored bool is true only when it is exactly 1.
  static TankType GetSelectedTankType();
  static void SetSelectedTankType(TankType tankType);
  static int GetSelectedSkinListIndex(TankType tankType);
  static void SetSelectedSkinListIndex(TankType tankType, int skinListIndex);
  static PublicSkillType GetSelectedPublicSkill();
  static void SetSelectedPublicSkill(PublicSkillType skillType);
  static bool GetIsNewPublicSkill(PublicSkillType skillType);
  static void SetIsNewPublicSkill(PublicSkillType skillType, bool isNew);
  static SocialAuthType GetSocialAuthenticateType();
  static void SetSocialAuthenticateType(SocialAuthType authType);
  static bool GetIsCheckTerm();
  static void SetIsCheckTerm(bool isCheck);

  // 0, with a warning, for a type outside the table.
  static int GetChestCount(ChestType chestType);
};
