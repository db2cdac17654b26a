#pragma once

#include <array>

#include "engine/math/Color.h"
#include "game/data/Utility.h"

// Fixed game values: colours, match and room numbers, layer names, healing shares, object template
// paths, crown and occupation timings, result grade tables. Values from the server live in GameConfig.
class Constants {
 public:
  Constants() = delete;

  static constexpr engine::Color _myHpColor = Utility::GetColor255(153, 255, 0, 255);
  static constexpr engine::Color _myTeamColor = Utility::GetColor255(0, 192, 255, 255);
  static constexpr engine::Color _enemyTeamColor = Utility::GetColor255(255, 0, 2, 255);
  static constexpr engine::Color _hitColor{0.96f, 0.25f, 0.0f, 1.0f};
  static constexpr engine::Color _stunColor{0.74f, 0.66f, 0.0f, 1.0f};
  static constexpr engine::Color _invincibleColor{0.65f, 0.65f, 0.65f, 1.0f};

  static constexpr float _baseGameTime = 180.0f;  // seconds
  static constexpr unsigned int _freeForAllRoomSize = 8;
  static constexpr unsigned int _quickMatchRoomSize = 8;

  static constexpr const char* _groundLayerName = "Ground";
  static constexpr const char* _bulletOnlyGroundLayerName = "BulletOnlyFloor";
  static constexpr const char* _myTeamLayerName = "MyTeamPlayer";
  static constexpr const char* _enemyTeamLayerName = "EnemyTeamPlayer";
  static constexpr const char* _bulletOnlyMyTeam = "BulletOnlyMyTeam";
  static constexpr const char* _bulletOnlyEnemyTeam = "BulletOnlyEnemyTeam";
  static constexpr const char* _shieldOnlyEnemyTeamBullet = "ShieldOnlyEnemyBullet";
  static constexpr const char* _shieldOnlyMyTeamBullet = "ShieldOnlyMyTeamBullet";

  static constexpr float _healpackHp = 0.3f;    // share of the maximum health
  static constexpr float _healingOrbHp = 0.1f;  // share of the maximum health

  // Magazine rounds one primary shot spends, by TankType Destroyer to Hook.
  static constexpr std::array<int, 7> _primaryOneShotBulletCount{1, 2, 1, 1, 1, 1, 1};

  // Tank templates by TankType Destroyer to Observer.
  static constexpr std::array<const char*, 8> _tankPrefabPath{
      "Prefabs/Tank/DestroyerTank", "Prefabs/Tank/MammothTank", "Prefabs/Tank/GatlingTank",
      "Prefabs/Tank/MissileTank",   "Prefabs/Tank/TeslaTank",   "Prefabs/Tank/HammerTank",
      "Prefabs/Tank/HookTank",      "Prefabs/Tank/ObserverTank"};
  // Skill-weapon projectile templates by TankType Destroyer to Hook (Hammer and Hook never read theirs).
  static constexpr std::array<const char*, 7> _secondaryBulletPrefabPath{
      "Prefabs/Bullet/DestroyerSecondaryBullet", "Prefabs/Bullet/MammothShieldBullet",
      "Prefabs/Bullet/GatlingSecondaryBullet",   "Prefabs/Bullet/MissileBullet",
      "Prefabs/Bullet/TeslaSecondaryBullet",     "Prefabs/Bullet/MissileSecondaryBullet",
      "Prefabs/Bullet/MissileSecondaryBullet"};

  static constexpr float _occupationTime = 5.0f;        // seconds to capture a zone
  static constexpr float _occupationBonusTime = 90.0f;  // seconds

  // Result grade thresholds and rewards.
  static constexpr std::array<int, 4> _freeForAllEliminateGradeScore{2, 3, 5, 7};
  static constexpr std::array<float, 4> _freeForAllSurviveTimeGradeScore{90, 110, 150, 250};
  static constexpr std::array<float, 4> _freeForAllDamageGradeScore{600, 900, 1500, 2100};
  static constexpr std::array<int, 4> _freeForAllGradeReward{1, 2, 3, 5};
  static constexpr std::array<int, 4> _occupationEliminateGradeScore{3, 4, 6, 9};
  static constexpr std::array<float, 4> _occupationDamageGradeScore{900, 1200, 1800, 2700};
  static constexpr std::array<float, 4> _occupationShieldGradeScore{600, 900, 1500, 2100};
  static constexpr std::array<float, 4> _occupationMissionTimeGradeScore{10, 20, 30, 40};
  static constexpr std::array<int, 4> _occupationDeathGradeScore{8, 5, 3, 1};
  static constexpr std::array<int, 4> _occupationGradeReward{2, 4, 6, 10};

  static constexpr float _killChainTime = 10.0f;  // seconds

  // Tints of the primary weapon's aiming area: idle, pressed, attacking.
  static constexpr engine::Color _weaponAreaIdleColor = Utility::GetColor255(118, 255, 39, 116);
  static constexpr engine::Color _weaponAreaPressAttackColor = Utility::GetColor255(255, 174, 0, 173);
  static constexpr engine::Color _weaponAreaAttackColor = Utility::GetColor255(255, 0, 0, 119);

  static constexpr float _crownLifeTime = 6.0f;       // seconds
  static constexpr float _bigCrownRegenTime = 60.0f;  // seconds
  static constexpr float _crownWallHp = 1500.0f;
  static constexpr int _crownMaxPopCount = 5;
};
