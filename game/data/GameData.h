#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DateTime.h"
#include "game/data/TankIdxCount.h"
#include "game/data/UserAchievement.h"
#include "game/types/ChestType.h"
#include "game/types/LeagueType.h"
#include "game/types/PublicSkillType.h"
#include "game/types/SocialAuthType.h"
#include "game/types/TankType.h"

// Everything the client knows about the signed-in user and the current run. Every subsystem reads and
// writes the fields directly; the user-state reload overwrites the server-reported ones. The selected
// tank, skin and skill, the "new" skill badges, the sign-in kind and the accepted terms persist in the
// engine's preference store.
class GameData {
 public:
  GameData() = delete;

  // Run flags and modes.
  static inline bool _isCrownBattlePlaying = false;  // a crown match was just played
  static inline bool _isTransferRoom = false;        // moving to another room keeps the match counters
  static inline bool _isBotPlayer = false;           // developer bot mode
  static inline bool _isObserverPlayer = false;      // developer observer mode
  static inline int _tutorialStep = 0;               // 0: the tutorial match has not been played
  static inline TankType _practiceTankType = TankType::None;
  static inline int _practiceTankSkinIndex = 0;  // skin list position
  static inline int _tankMenuTabIndex = 0;
  static inline int _networkErrorRetryCount = 3;     // retries the network-error dialog has left
  static inline int _interstitialWaitCount = 4;      // results left before the next interstitial ad
  static inline int _inGameBuffRemainPlayCount = 2;  // matches left before the gold rush is offered again

  // Counters of the current match, reset when the matchmaking connects (unless moving rooms).
  static inline int _currentGameBigCrownCount = 0;
  static inline int _currentGameEarnedCrownCount = 0;  // crowns other than big ones
  static inline int _currentGameKillCount = 0;
  static inline int _currentKillChainCount = 0;
  static inline std::vector<TankIdxCount> _eliminateTankList;  // kills per one-based tank type
  static inline float _currentGameTotalDamage = 0;             // dealt
  static inline float _currentGameTotalEarnedDamage = 0;       // taken
  static inline float _currentGameShieldDamage = 0;            // absorbed by the own shields
  static inline float _currentGameSurvivalTime = 0;            // seconds
  static inline int _currentGameGoldCount = 0;
  static inline int _currentGameGoldRushCount = 0;
  static inline int _currentGameWoodBoxDestroyCount = 0;
  static inline int _currentGameWoodDestroyCount = 0;
  static inline int _currentGameRoadLampDestroyCount = 0;

  // User state as the server last reported it.
  static inline int64_t _userIndex = -1;  // -1 until sign-in
  static inline std::string _gameTag;
  static inline std::string _nickName;
  static inline int _nicknameChangeTicket = 0;
  static inline int _gold = 0;
  static inline int _ruby = 0;
  static inline LeagueType _leagueType = LeagueType::Bronze;
  static inline int _leagueTier = 0;
  static inline int _leaguePoint = 0;
  static inline int _playCount = 0;  // this season
  static inline int64_t _rank = 0;
  static inline LeagueType _bestLeagueType = LeagueType::Bronze;
  static inline int _bestLeaguePoint = 0;
  static inline int _totalPlayCount = 0;
  static inline int _totalCrownCount = 0;
  static inline int _totalBigCrownCount = 0;
  static inline int _totalEliminateCount = 0;
  // Not finite when no match was counted: whoever shows them tests for that.
  static inline float _crownPerPlay = 0;
  static inline float _eliminatePerPlay = 0;
  static inline TankType _favoriteTankType = TankType::Destroyer;  // None when the server lists nothing
  static inline TankType _mvpTankType = TankType::Destroyer;
  static inline int _bestKillChainCount = 0;
  static inline PublicSkillType _favoritePublicSkill = PublicSkillType::AttackUp;
  static inline std::array<int, 5> _chestCount{};  // by ChestType
  static inline std::array<int, 6>
      _tankFuelCount{};  // by TankType Destroyer to Hammer; -1 marks an owned tank
  static inline std::array<int, 6> _tankLevel{};
  static inline std::array<int64_t, 6> _tankExp{};  // total experience
  // By TankType Destroyer to Hammer, then by the skin's position in GameConfig's skin list.
  static inline std::vector<std::vector<bool>> _isPurchasedSkin;
  static inline std::array<int, 10> _publicSkillLevel{};  // by PublicSkillType; 0: not owned
  static inline std::array<int, 10> _publicSkillCardCount{};
  static inline std::vector<UserAchievement> _userAchievementList;  // daily entries, then all-time ones
  static inline int _dailyRewardCount = 0;                          // days attended
  static inline bool _isDailyRewardPopup = false;                   // a daily reward is waiting today
  static inline int _fuelRefillCount = 0;                           // ad-funded refills left
  static inline bool _isStarterPackPurchased = false;
  static inline bool _isBeteranPackPurchased = false;

  // Local date-times; server seconds become now plus the seconds.
  static inline DateTime _refillFuelRefreshTime = DateTime::Today();
  static inline DateTime _reservationRewardExpireDateTime;
  static inline DateTime _doubleBonusExpireDateTime;
  static inline DateTime _goldRushBonusExpireDateTime;
  static inline DateTime _lastAdFinishDateTime = DateTime::Today();
  static inline DateTime _rubySaleEventStartTime = DateTime::Today();
  static inline DateTime _rubySaleEventEndTime = DateTime::Today();
  // Ten years ahead until a maintenance is announced, which the lobby takes as none.
  static inline DateTime _maintenanceDateTime = DateTime::Today().AddYears(10);
  static inline bool _isDoubleBonus = false;
  static inline bool _isGoldRush = false;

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
