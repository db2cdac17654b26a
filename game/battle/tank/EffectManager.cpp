/*
 * Creates battle effects from object templates whose resource paths sit in string fields that can
 * be filled by name through TemplateFields. The Play methods choose a path, an offset and a
 * lifetime, then hand them to SpawnTimed for effects left at a world position or to
 * SpawnTimedChild for effects that move with a parent. Both end up in Spawn, and both schedule the
 * removal of whatever it made. Awake publishes the instance whose fields are read, so the Play
 * methods need a registered manager, while Spawn and SpawnChild are static and work from a path
 * alone.
 */
#include "game/battle/tank/EffectManager.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

// These two are local offsets for child effects, so they are measured along the parent's own axes,
// not the world's.
constexpr engine::Vector3 kRaisedEffect{0, 0.5f, 0};
constexpr engine::Vector3 kGroundEffect{0, 0.2f, 0};
constexpr float kCoolTimeResetLifeTime = 2.0f;  // seconds
constexpr float kHealLifeTime = 1.5f;
constexpr float kResurrectionDeathLifeTime = 3.0f;
constexpr float kReviveLifeTime = 1.0f;
constexpr float kGrenadeAreaLifeTime = 1.0f;

}  // namespace

// Takes both the text and the member pointer from one token, so a field's name in the table cannot
// differ from the field it points to. It is expanded inside a member function, which is why it can
// also name the private _lightningStunEffectPrefab.
#define EFFECT_FIELD(name)      \
  TemplateField {               \
#name, &EffectManager::name \
  }

// The table is a function-local static, built on the first call and kept afterwards, so the
// returned span stays valid for callers that hold on to it. A template string added to the class
// needs a line here too, or code that fills the fields by name cannot reach it.
std::span<const EffectManager::TemplateField> EffectManager::TemplateFields() {
  static const std::array kFields{
      EFFECT_FIELD(_moveEffectPrefab),
      EFFECT_FIELD(_stunEffectPrefab),
      EFFECT_FIELD(_healpackGetEffectPrefab),
      EFFECT_FIELD(_healOrbGetEffectPrefab),
      EFFECT_FIELD(_tankDestroyEffectPrefab),
      EFFECT_FIELD(_bigCrownGetEffectPrefab),
      EFFECT_FIELD(_crownGetEffectPrefab),
      EFFECT_FIELD(_coinGetEffectPrefab),
      EFFECT_FIELD(_bigCrownChestDestroyEffectPrefab),
      EFFECT_FIELD(_woodenChestDestroyEffectPrefab),
      EFFECT_FIELD(_tankSpawnEffectPrefab),
      EFFECT_FIELD(_myCharacterCircle),
      EFFECT_FIELD(_enemyCharacterCircle),
      EFFECT_FIELD(_powerUpEffectPrefab),
      EFFECT_FIELD(_speedUpEffectPrefab),
      EFFECT_FIELD(_coolTimeResetEffectPrefab),
      EFFECT_FIELD(_unlimitBulletEffectPrefab),
      EFFECT_FIELD(_invincibleEffectPrefab),
      EFFECT_FIELD(_healEffectPrefab),
      EFFECT_FIELD(_grenadeObjectPrefab),
      EFFECT_FIELD(_grenadeExplosionEffectPrefab),
      EFFECT_FIELD(_grenadeAreaPrefab),
      EFFECT_FIELD(_resurrectionDeathEffectPrefab),
      EFFECT_FIELD(_resurrectionEffectPrefab),
      EFFECT_FIELD(_vampiricEffectPrefab),
      EFFECT_FIELD(_destroyerPrimaryBulletPrefab),
      EFFECT_FIELD(_destroyerPrimaryGunfireEffectPrefab),
      EFFECT_FIELD(_destroyerBulletPrefab),
      EFFECT_FIELD(_destroyerPrimaryHitByTankEffectPrefab),
      EFFECT_FIELD(_destroyerPrimaryHitByWallEffectPrefab),
      EFFECT_FIELD(_destroyerSecondaryGunfireEffectPrefab),
      EFFECT_FIELD(_destroyerSecondaryHitByTankEffectPrefab),
      EFFECT_FIELD(_destroyerSecondaryHitByWallEffectPrefab),
      EFFECT_FIELD(_destroyerBulletUIPrefab),
      EFFECT_FIELD(_destroyerSkillGuideUIPrefab),
      EFFECT_FIELD(_gatlingPrimaryGunfireEffectPrefab),
      EFFECT_FIELD(_gatlingEmptyShellEffectPrefab),
      EFFECT_FIELD(_gatlingBulletPrefab),
      EFFECT_FIELD(_gatlingPrimaryHitByTankEffectPrefab),
      EFFECT_FIELD(_gatlingPrimaryHitByWallEffectPrefab),
      EFFECT_FIELD(_gatlingMinePrefab),
      EFFECT_FIELD(_gatlingMineExplosionEffectPrefab),
      EFFECT_FIELD(_gatlingBulletUIPrefab),
      EFFECT_FIELD(_gatlingSkillAreaUIPrefab),
      EFFECT_FIELD(_gatlingSkillRangeUIPrefab),
      EFFECT_FIELD(_mammothPrimaryGunfireEffectPrefab),
      EFFECT_FIELD(_mammothBulletPrefab),
      EFFECT_FIELD(_mammothPrimaryHitByTankEffectPrefab),
      EFFECT_FIELD(_mammothPrimaryHitByWallEffectPrefab),
      EFFECT_FIELD(_mammothShieldEffectPrefab),
      EFFECT_FIELD(_mammothBulletUIPrefab),
      EFFECT_FIELD(_missilePrefab),
      EFFECT_FIELD(_missileExplosionEffectPrefab),
      EFFECT_FIELD(_missileBulletUIPrefab),
      EFFECT_FIELD(_missileSkillAreaUIPrefab),
      EFFECT_FIELD(_missileSkillRangeUIPrefab),
      EFFECT_FIELD(_teslaGunfireEffectPrefab),
      EFFECT_FIELD(_teslaPrimaryIdleEffectPrefab),
      EFFECT_FIELD(_teslaPrimaryGunfireEffectPrefab),
      EFFECT_FIELD(_teslaPrimaryBoltEffectPrefab),
      EFFECT_FIELD(_teslaPrimaryAttackEffectPrefab),
      EFFECT_FIELD(_teslaSecondaryBulletPrefab),
      EFFECT_FIELD(_teslaSkillGunfireEffectPrefab),
      EFFECT_FIELD(_teslaSkillAttackEffectPrefab),
      EFFECT_FIELD(_teslaBulletUIPrefab),
      EFFECT_FIELD(_teslaSkillGuideUIPrefab),
      EFFECT_FIELD(_hammerSonicBoomEffectPrefab),
      EFFECT_FIELD(_hammerPrimaryAttackEffectPrefab),
      EFFECT_FIELD(_hammerPrimaryAttackTheWallEffectPrefab),
      EFFECT_FIELD(_hammerAttackBoostEffectPrefab),
      EFFECT_FIELD(_hammerSkillBoostEffectPrefab),
      EFFECT_FIELD(_hammerSkillSonicBoomEffectPrefab),
      EFFECT_FIELD(_hammerSkillMoveEffectPrefab),
      EFFECT_FIELD(_hammerSkillAttackEffectPrefab),
      EFFECT_FIELD(_hammerSkillAttackTheWallEffectPrefab),
      EFFECT_FIELD(_hammerBulletUIPrefab),
      EFFECT_FIELD(_hammerSkillGuideUIPrefab),
      EFFECT_FIELD(_hookGunFireEffectPrefab),
      EFFECT_FIELD(_hookAttackEffectPrefab),
      EFFECT_FIELD(_hookSkillFireEffectPrefab),
      EFFECT_FIELD(_hookSkillAttackEffectPrefab),
      EFFECT_FIELD(_hookSkillAttackTheWallEffectPrefab),
      EFFECT_FIELD(_hookBulletUIPrefab),
      EFFECT_FIELD(_hookSkillGuideUIPrefab),
      EFFECT_FIELD(_lightningStunEffectPrefab),
  };
  return kFields;
}

#undef EFFECT_FIELD

void EffectManager::Awake() {
  _instance = this;
}

void EffectManager::OnDestroy() {
  // Clears the pointer only while it still names this object. If a newer manager has already
  // registered itself in Awake, the destruction of the older one must not unregister it.
  if (_instance.get() == this) _instance = nullptr;
}

engine::GameObject* EffectManager::Spawn(std::string_view prefab, const engine::Vector3& pos,
                                         const engine::Quaternion& rot) {
  // A field that was left unset is an empty string, so its effect is skipped before the template
  // lookup. The other spawners test for this null before they touch the object.
  if (prefab.empty()) return nullptr;
  return engine::World::Current().Templates().Instantiate(prefab, pos, rot);
}

engine::GameObject* EffectManager::SpawnChild(std::string_view prefab, engine::Transform& parent,
                                              const engine::Vector3& localPos) {
  // The parent's world pose is only a starting pose here; the local values written after SetParent
  // replace it.
  engine::GameObject* effect = Spawn(prefab, parent.Position(), parent.Rotation());
  if (effect == nullptr) return nullptr;
  engine::Transform& transform = effect->GetTransform();
  transform.SetParent(&parent, false);
  // Set after attaching, because a local position has meaning only relative to the parent:
  // kRaisedEffect puts the effect 0.5 along the parent's y axis, wherever the parent stands.
  transform.SetLocalPosition(localPos);
  transform.SetLocalRotation(engine::Quaternion::Identity());
  return effect;
}

void EffectManager::SpawnTimed(std::string_view prefab, const engine::Vector3& pos, float lifeTime) {
  // Destroy is given the lifetime as a delay, so the effect removes itself later and the caller
  // has no pointer to keep.
  if (engine::GameObject* effect = Spawn(prefab, pos)) engine::Destroy(effect, lifeTime);
}

void EffectManager::SpawnTimedChild(std::string_view prefab, engine::Transform& parent,
                                    const engine::Vector3& localPos, float lifeTime) {
  if (engine::GameObject* effect = SpawnChild(prefab, parent, localPos)) engine::Destroy(effect, lifeTime);
}

// The pick-up effects are placed in the world and not on the tank, so they stay at pos for their 3
// seconds even when the tank drives on.
void EffectManager::PlayGetCrownEffect(const engine::Vector3& pos) {
  SpawnTimed(_crownGetEffectPrefab, pos, _getEffectLifeTime);
}

void EffectManager::PlayGetBigCrownEffect(const engine::Vector3& pos) {
  SpawnTimed(_bigCrownGetEffectPrefab, pos, _getEffectLifeTime);
}

void EffectManager::PlayGetGoldEffect(const engine::Vector3& pos) {
  SpawnTimed(_coinGetEffectPrefab, pos, _getEffectLifeTime);
}

void EffectManager::SpawnLightningStunEffect(const engine::Vector3& pos, float lifeTime) {
  SpawnTimed(_lightningStunEffectPrefab, pos, lifeTime);
}

// Attaches a skill's effect to parent. AttackUp, SpeedUp and Vampiric show it for the caller's
// duration, while the other handled skills ignore duration and use a fixed time: with a duration
// of 5, AttackUp shows for 5 seconds but Heal for 1.5.
void EffectManager::PlayPublicSkillEffect(PublicSkillType type, engine::Transform& parent, float duration) {
  switch (type) {
    case PublicSkillType::AttackUp:
      SpawnTimedChild(_powerUpEffectPrefab, parent, kRaisedEffect, duration);
      break;
    case PublicSkillType::SpeedUp:
      SpawnTimedChild(_speedUpEffectPrefab, parent, {}, duration);
      break;
    case PublicSkillType::CoolTimeRecharge:
      SpawnTimedChild(_coolTimeResetEffectPrefab, parent, {}, kCoolTimeResetLifeTime);
      break;
    case PublicSkillType::Heal:
      SpawnTimedChild(_healEffectPrefab, parent, kRaisedEffect, kHealLifeTime);
      break;
    case PublicSkillType::Resurrection:
      // This is only the death half of the skill; the effect for coming back is started separately
      // through PlayReviveEffect.
      SpawnTimedChild(_resurrectionDeathEffectPrefab, parent, {}, kResurrectionDeathLifeTime);
      break;
    case PublicSkillType::Vampiric:
      SpawnTimedChild(_vampiricEffectPrefab, parent, {}, duration);
      break;
    default:
      break;  // the other skills show no effect object of their own
  }
}

void EffectManager::PlayReviveEffect(engine::Transform& parent) {
  SpawnTimedChild(_resurrectionEffectPrefab, parent, {}, kReviveLifeTime);
}

void EffectManager::PlayGrenadeAreaEffect(engine::Transform& parent) {
  // As a child of parent the area effect follows it for its one second, held 0.2 above the
  // parent's origin.
  SpawnTimedChild(_grenadeAreaPrefab, parent, kGroundEffect, kGrenadeAreaLifeTime);
}
