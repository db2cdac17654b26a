/*
 * Builds the mine and the missile as networked projectiles, and adds the extra tank parts their
 * weapons need. Both projectiles start from ProjectileRoot, get their visible, sounding and
 * exploding parts as child objects, and then a bullet controller that receives those parts in one
 * struct. Register hands the two builders to the registry, while Furnish works on a tank that is
 * already being built and picks its work by the weapon's class.
 */
#include "game/templates/RangedWeaponTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/weapons/ExplosionController.h"
#include "game/battle/weapons/GatlingSecondaryBulletController.h"
#include "game/battle/weapons/GatlingWeaponController.h"
#include "game/battle/weapons/MissilePrimaryBulletController.h"
#include "game/battle/weapons/MissileWeaponController.h"
#include "game/data/Constants.h"
#include "platform/room/client/NetworkView.h"

namespace {

constexpr float kMineRadius = 0.3f;
// Longer than the longest flight plus the fuse and the removal after it.
constexpr float kMineLifeTime = 12.0f;

// Creates an object below the parent; the position is in the parent's space and defaults to its
// origin.
engine::GameObject* Child(engine::GameObject& parent, const char* name,
                          const engine::Vector3& localPos = {}) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  child->GetTransform().SetLocalPosition(localPos);
  return child;
}

// Each sound gets its own child object and stays quiet at creation, so that the controller holding
// the pointer decides when it is heard.
engine::AudioSource* Sound(engine::GameObject& root, const char* name) {
  auto* source = Child(root, name)->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  return source;
}

// A looping effect that does not start by itself: once played it runs on until stopped. The
// missile's trail differs, as it plays from the start.
engine::ParticleSystem* HeldEffect(engine::GameObject& root, const char* name) {
  return Child(root, name)
      ->AddComponent<engine::ParticleSystem>(
          engine::ParticleSystem::Settings{.loop = true, .playOnAwake = false});
}

// A networked projectile root: kinematic body, trigger sphere; its transform synchronised.
engine::GameObject* ProjectileRoot(const char* name, float radius, platform::room::NetworkView*& view) {
  engine::GameObject* root = engine::GameObject::Create(name);
  // The view is handed out through the reference because this function does not register the
  // transform; each builder must still call ObserveTransform, or the projectile's movement is not
  // sent.
  view = root->AddComponent<platform::room::NetworkView>();
  auto* body = root->AddComponent<engine::Rigidbody>();
  // A kinematic body is not pushed by forces or collisions, so the projectile moves only as code
  // tells it to.
  body->SetKinematic(true);
  body->SetUseGravity(false);
  auto* sphere = root->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetTrigger(true);
  return root;
}

ExplosionController* AddExplosion(engine::GameObject& root) {
  engine::GameObject* object = Child(root, "Explosion");
  auto* sphere = object->AddComponent<engine::SphereCollider>();
  sphere->SetTrigger(true);
  // The blast sphere starts disabled, so it overlaps nothing while the projectile is still on its
  // way. Its radius is not set here.
  sphere->SetEnabled(false);
  return object->AddComponent<ExplosionController>();
}

engine::GameObject* BuildMine() {
  platform::room::NetworkView* view = nullptr;
  engine::GameObject* root = ProjectileRoot("GatlingSecondaryBullet", kMineRadius, view);
  engine::GameObject* body = Child(*root, "Mine");
  body->AddComponent<engine::MeshRenderer>();
  // The parts are collected first and given to the controller in one call, after the child objects
  // they point to exist. The struct holds plain pointers; the objects belong to the tree under the
  // root.
  GatlingSecondaryBulletController::Parts parts;
  parts.mineObject = body;
  parts.mineExplosion = AddExplosion(*root);
  parts.explosionSfx = Sound(*root, "ExplosionSfx");
  parts.landingSfx = Sound(*root, "LandingSfx");
  parts.warningSfx = Sound(*root, "WarningSfx");
  parts.mineWarningEffect = HeldEffect(*root, "MineWarning");
  parts.mineAreaEffect = HeldEffect(*root, "MineArea");
  auto* mine = root->AddComponent<GatlingSecondaryBulletController>();
  mine->SetLifeTime(kMineLifeTime);
  mine->SetParts(parts);
  view->ObserveTransform(root->GetTransform());
  return root;
}

void FurnishGatling(GatlingWeaponController& gatling, engine::GameObject& turret,
                    engine::GameObject& barrel) {
  // The gun hangs on the barrel and follows it, while the shell anchor hangs on the turret, 0.3
  // along its x axis, and so does not depend on the barrel's own movement.
  gatling.SetMachineGun(&Child(barrel, "MachineGun")->GetTransform());
  gatling.SetEmptyShellAnchor(&Child(turret, "EmptyShellAnchor", {0.3f, 0, 0})->GetTransform());
}

constexpr float kMissileRadius = 0.25f;
constexpr float kMissileLifeTime = 4.0f;

engine::GameObject* BuildMissile() {
  platform::room::NetworkView* view = nullptr;
  engine::GameObject* root = ProjectileRoot("MissileBullet", kMissileRadius, view);
  MissilePrimaryBulletController::Parts parts;
  parts.bulletRenderer = Child(*root, "Body")->AddComponent<engine::MeshRenderer>();
  parts.backTrailEffect = Child(*root, "BackTrail")
                              ->AddComponent<engine::ParticleSystem>(
                                  engine::ParticleSystem::Settings{.loop = true, .playOnAwake = true});
  parts.explosionAudio = Sound(*root, "ExplosionSfx");
  parts.explosionCtrl = AddExplosion(*root);
  auto* missile = root->AddComponent<MissilePrimaryBulletController>();
  missile->SetLifeTime(kMissileLifeTime);
  missile->SetParts(parts);
  view->ObserveTransform(root->GetTransform());
  return root;
}

void FurnishMissile(MissileWeaponController& missile, engine::GameObject& turret) {
  // The tubes mirror each other across the turret's middle, at x -0.3 and 0.3. A braced list is
  // evaluated left to right, so the left tube is created first and is entry 0.
  missile.SetMissileWeaponBarrels({Child(turret, "MissileTubeLeft", {-0.3f, 0.2f, 0.3f}),
                                   Child(turret, "MissileTubeRight", {0.3f, 0.2f, 0.3f})});
}

}  // namespace

void RangedWeaponTemplates::Register(engine::TemplateRegistry& templates) {
  // The path table is indexed by the TankType value: 2 is Gatling and 3 is Missile. Changing the
  // enum's order would register the builders under the wrong paths.
  templates.Register(Constants::_secondaryBulletPrefabPath[2], BuildMine);
  templates.Register(Constants::_secondaryBulletPrefabPath[3], BuildMissile);
}

void RangedWeaponTemplates::Furnish(TankWeaponController& weapon, engine::GameObject& turret,
                                    engine::GameObject& barrel) {
  // The cast gives null for a weapon of another class, so a weapon that matches neither test
  // passes through unchanged.
  if (auto* gatling = dynamic_cast<GatlingWeaponController*>(&weapon))
    FurnishGatling(*gatling, turret, barrel);
  if (auto* missile = dynamic_cast<MissileWeaponController*>(&weapon)) FurnishMissile(*missile, turret);
}
