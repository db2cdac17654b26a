/*
 * Builds the Destroyer's networked shell and gives the Destroyer and Mammoth weapons their extra
 * parts. Other weapon classes are offered to CloseWeaponTemplates first, both when registering and
 * when furnishing. The shell is a separate object with its own view, while the Mammoth's shield
 * becomes a child of the tank and has a second view beside the tank's own.
 */
#include "game/templates/WeaponTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/weapons/DestroyerSecondaryBulletController.h"
#include "game/battle/weapons/DestroyerWeaponController.h"
#include "game/battle/weapons/MammothWeaponController.h"
#include "game/battle/weapons/ShieldController.h"
#include "game/data/Constants.h"
#include "game/templates/CloseWeaponTemplates.h"
#include "game/templates/EffectTemplates.h"
#include "platform/room/client/NetworkView.h"

namespace {

constexpr float kShellRadius = 0.3f;
// Around the whole hull and turret, so that a shot at the tank meets the shield first.
constexpr float kShieldRadius = 1.7f;
// The same centre as the tank's hull box. A corner of that box is 0.8, 0.6 and 1.0 away along the
// axes, about 1.41 in all, so the radius of 1.7 encloses it. Check this again if the hull's size
// changes.
constexpr engine::Vector3 kShieldCentre{0, 0.6f, 0};
// Longer than any flight; the projectiles remove themselves earlier by their own rules.
constexpr float kDestroyerShellLifeTime = 3.0f;

engine::GameObject* Child(engine::GameObject& parent, const char* name) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  return child;
}

// A networked projectile root: kinematic body, trigger sphere, body renderer; its transform synchronised.
engine::GameObject* ProjectileRoot(const char* name, platform::room::NetworkView*& view) {
  engine::GameObject* root = engine::GameObject::Create(name);
  // Handed out through the reference so that the builder can register the transform once the shell
  // is complete.
  view = root->AddComponent<platform::room::NetworkView>();
  auto* body = root->AddComponent<engine::Rigidbody>();
  // Physics forces don't move the body; its path comes from code.
  body->SetKinematic(true);
  body->SetUseGravity(false);
  auto* sphere = root->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(kShellRadius);
  sphere->SetTrigger(true);
  root->AddComponent<engine::MeshRenderer>();
  return root;
}

// Plays from creation and loops, so the trail needs no call to start it.
engine::ParticleSystem* Trail(engine::GameObject& root) {
  return Child(root, "BackTrail")
      ->AddComponent<engine::ParticleSystem>(
          engine::ParticleSystem::Settings{.loop = true, .playOnAwake = true});
}

engine::AudioSource* Sound(engine::GameObject& root, const char* name) {
  auto* source = Child(root, name)->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  return source;
}

engine::GameObject* BuildDestroyerShell() {
  platform::room::NetworkView* view = nullptr;
  engine::GameObject* root = ProjectileRoot("DestroyerSecondaryBullet", view);
  auto* shell = root->AddComponent<DestroyerSecondaryBulletController>();
  shell->SetLifeTime(kDestroyerShellLifeTime);
  // The renderer was added by ProjectileRoot and is fetched from there. C++ leaves the order of
  // argument evaluation open, so don't rely on which of the two children is created first.
  shell->SetShellLook(root->GetComponent<engine::MeshRenderer>(), Trail(*root), Sound(*root, "ContactSfx"));
  view->ObserveTransform(root->GetTransform());
  return root;
}

// The Mammoth's own shield: a networked child, solid for the rays of the other players' weapons
// (its layer meets only bullets), inactive until the skill raises it.
ShieldController* AddShield(engine::GameObject& root) {
  // Hung on the tank's root rather than the turret, so the shield does not turn when the player
  // aims.
  engine::GameObject* object = Child(root, "Shield");
  object->SetTag("ShieldTag");
  auto* view = object->AddComponent<platform::room::NetworkView>();
  auto* sphere = object->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(kShieldRadius);
  sphere->SetCenter(kShieldCentre);
  auto* shield = object->AddComponent<ShieldController>();
  shield->SetHitSfx(Sound(*object, "HitSfx"));
  view->Observe(*shield);
  // Switched off last, after the sound and the view are connected. The "HitSfx" child is inactive
  // along with it.
  object->SetActive(false);
  return shield;
}

}  // namespace

void WeaponTemplates::Register(engine::TemplateRegistry& templates) {
  // Entry 0 of the path table is the Destroyer's, matching its TankType value.
  templates.Register(Constants::_secondaryBulletPrefabPath[0], BuildDestroyerShell);
  CloseWeaponTemplates::Register(templates);
}

void WeaponTemplates::Furnish(engine::GameObject& root, TankWeaponController& weapon,
                              engine::GameObject& turret, engine::GameObject& barrel) {
  // A true result means the weapon has been dealt with, and nothing more is added here.
  if (CloseWeaponTemplates::Furnish(root, weapon, turret, barrel)) return;
  if (auto* destroyer = dynamic_cast<DestroyerWeaponController*>(&weapon)) {
    // The weapon receives a path looked up by key, not an object, so the guide is not part of the
    // tank's tree.
    destroyer->SetSecondaryGuidePrefab(EffectTemplates::PathOf("_destroyerSkillGuideUIPrefab"));
  } else if (auto* mammoth = dynamic_cast<MammothWeaponController*>(&weapon)) {
    mammoth->SetBulletPrefab(EffectTemplates::PathOf("_mammothBulletPrefab"));
    // The shield is created only in this branch, so tanks with other weapons don't carry an unused
    // networked child.
    mammoth->SetShield(AddShield(root));
  }
}
