#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/types/PublicSkillType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The battle scene's registry of effect templates and the spawners that make effects from them on
// this client only. Each field holds the resource path of an object template, set on the scene
// object; an empty or unknown path spawns nothing.
class EffectManager : public engine::Component {
 public:
  static inline engine::WorldLocal<EffectManager*> _instance{nullptr};

  // One template field by its name, for the scene builder that fills them.
  struct TemplateField {
    std::string_view name;
    std::string EffectManager::*field;
  };
  // Every template field, in declaration order.
  static std::span<const TemplateField> TemplateFields();

  void PlayGetCrownEffect(const engine::Vector3& pos);
  void PlayGetBigCrownEffect(const engine::Vector3& pos);
  void PlayGetGoldEffect(const engine::Vector3& pos);
  void SpawnLightningStunEffect(const engine::Vector3& pos, float lifeTime);
  void PlayPublicSkillEffect(PublicSkillType type, engine::Transform& parent, float duration);
  void PlayReviveEffect(engine::Transform& parent);
  void PlayGrenadeAreaEffect(engine::Transform& parent);

  // A copy of a template in the world, not attached to anything; null when the path is unset or unknown.
  static engine::GameObject* Spawn(std::string_view prefab, const engine::Vector3& pos,
                                   const engine::Quaternion& rot = engine::Quaternion::Identity());
  // A copy of a template as a child of parent at a local position with no local rotation.
  static engine::GameObject* SpawnChild(std::string_view prefab, engine::Transform& parent,
                                        const engine::Vector3& localPos = {});

  // General.
  std::string _moveEffectPrefab;
  std::string _stunEffectPrefab;
  std::string _healpackGetEffectPrefab;
  std::string _healOrbGetEffectPrefab;
  std::string _tankDestroyEffectPrefab;
  std::string _bigCrownGetEffectPrefab;
  std::string _crownGetEffectPrefab;
  std::string _coinGetEffectPrefab;
  std::string _bigCrownChestDestroyEffectPrefab;
  std::string _woodenChestDestroyEffectPrefab;
  std::string _tankSpawnEffectPrefab;
  std::string _myCharacterCircle;
  std::string _enemyCharacterCircle;
  // Public skills.
  std::string _powerUpEffectPrefab;
  std::string _speedUpEffectPrefab;
  std::string _coolTimeResetEffectPrefab;
  std::string _unlimitBulletEffectPrefab;
  std::string _invincibleEffectPrefab;
  std::string _healEffectPrefab;
  std::string _grenadeObjectPrefab;
  std::string _grenadeExplosionEffectPrefab;
  std::string _grenadeAreaPrefab;
  std::string _resurrectionDeathEffectPrefab;
  std::string _resurrectionEffectPrefab;
  std::string _vampiricEffectPrefab;
  // Destroyer.
  std::string _destroyerPrimaryBulletPrefab;
  std::string _destroyerPrimaryGunfireEffectPrefab;
  std::string _destroyerBulletPrefab;
  std::string _destroyerPrimaryHitByTankEffectPrefab;
  std::string _destroyerPrimaryHitByWallEffectPrefab;
  std::string _destroyerSecondaryGunfireEffectPrefab;
  std::string _destroyerSecondaryHitByTankEffectPrefab;
  std::string _destroyerSecondaryHitByWallEffectPrefab;
  std::string _destroyerBulletUIPrefab;
  std::string _destroyerSkillGuideUIPrefab;
  // Gatling.
  std::string _gatlingPrimaryGunfireEffectPrefab;
  std::string _gatlingEmptyShellEffectPrefab;
  std::string _gatlingBulletPrefab;
  std::string _gatlingPrimaryHitByTankEffectPrefab;
  std::string _gatlingPrimaryHitByWallEffectPrefab;
  std::string _gatlingMinePrefab;
  std::string _gatlingMineExplosionEffectPrefab;
  std::string _gatlingBulletUIPrefab;
  std::string _gatlingSkillAreaUIPrefab;
  std::string _gatlingSkillRangeUIPrefab;
  // Mammoth.
  std::string _mammothPrimaryGunfireEffectPrefab;
  std::string _mammothBulletPrefab;
  std::string _mammothPrimaryHitByTankEffectPrefab;
  std::string _mammothPrimaryHitByWallEffectPrefab;
  std::string _mammothShieldEffectPrefab;
  std::string _mammothBulletUIPrefab;
  // Missile.
  std::string _missilePrefab;
  std::string _missileExplosionEffectPrefab;
  std::string _missileBulletUIPrefab;
  std::string _missileSkillAreaUIPrefab;
  std::string _missileSkillRangeUIPrefab;
  // Tesla.
  std::string _teslaGunfireEffectPrefab;
  std::string _teslaPrimaryIdleEffectPrefab;
  std::string _teslaPrimaryGunfireEffectPrefab;
  std::string _teslaPrimaryBoltEffectPrefab;
  std::string _teslaPrimaryAttackEffectPrefab;
  std::string _teslaSecondaryBulletPrefab;
  std::string _teslaSkillGunfireEffectPrefab;
  std::string _teslaSkillAttackEffectPrefab;
  std::string _teslaBulletUIPrefab;
  std::string _teslaSkillGuideUIPrefab;
  // Hammer.
  std::string _hammerSonicBoomEffectPrefab;
  std::string _hammerPrimaryAttackEffectPrefab;
  std::string _hammerPrimaryAttackTheWallEffectPrefab;
  std::string _hammerAttackBoostEffectPrefab;
  std::string _hammerSkillBoostEffectPrefab;
  std::string _hammerSkillSonicBoomEffectPrefab;
  std::string _hammerSkillMoveEffectPrefab;
  std::string _hammerSkillAttackEffectPrefab;
  std::string _hammerSkillAttackTheWallEffectPrefab;
  std::string _hammerBulletUIPrefab;
  std::string _hammerSkillGuideUIPrefab;
  // Hook.
  std::string _hookGunFireEffectPrefab;
  std::string _hookAttackEffectPrefab;
  std::string _hookSkillFireEffectPrefab;
  std::string _hookSkillAttackEffectPrefab;
  std::string _hookSkillAttackTheWallEffectPrefab;
  std::string _hookBulletUIPrefab;
  std::string _hookSkillGuideUIPrefab;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Seconds the pick-up effects live.
  static constexpr float _getEffectLifeTime = 3.0f;

  // Makes a child effect of the template and removes it after lifeTime seconds.
  static void SpawnTimedChild(std::string_view prefab, engine::Transform& parent,
                              const engine::Vector3& localPos, float lifeTime);
  static void SpawnTimed(std::string_view prefab, const engine::Vector3& pos, float lifeTime);

  // Tesla stun (no caller in the game).
  std::string _lightningStunEffectPrefab;
};
