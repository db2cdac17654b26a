/*
 * Throws a grenade as a plain visual: ShootGrenede spawns it, a linear tween carries it to the
 * target, and the tween's completion calls Explode.
 */
#include "game/battle/tank/GrenadeController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/battle/tank/EffectManager.h"

namespace {

void Explode(engine::GameObject& grenade, const std::string& explosionPrefab) {
  // Scheduled before the explosion is spawned, so the landed grenade is removed even when there is
  // no explosion template.
  engine::Destroy(&grenade, GrenadeController::_grenadeAfterLanding);
  engine::GameObject* explosion = EffectManager::Spawn(explosionPrefab, grenade.GetTransform().Position());
  if (explosion == nullptr) return;
  if (auto* particles = explosion->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
  engine::Destroy(explosion, GrenadeController::_explosionLifeTime);
}

}  // namespace

void GrenadeController::ShootGrenede(const engine::Vector3& start, const engine::Vector3& target) {
  EffectManager* effects = EffectManager::_instance;
  if (effects == nullptr) return;
  engine::GameObject* grenade = EffectManager::Spawn(effects->_grenadeObjectPrefab, start);
  if (grenade == nullptr) return;
  // The callback runs after this function has returned, so it holds a handle to the grenade, which
  // may be gone by then, and its own copy of the explosion path instead of a pointer to the
  // registry.
  engine::Handle<engine::GameObject> flying(grenade);
  std::string explosionPrefab = effects->_grenadeExplosionEffectPrefab;
  engine::TweenOptions options;
  options.ease = engine::Ease::Linear;
  options.onComplete = [flying, explosionPrefab] {
    if (flying.IsAlive()) Explode(*flying, explosionPrefab);
  };
  engine::Tweens::Current().MovePosition(grenade->GetTransform(), target, _flightTime, std::move(options));
}
