/*
 * Builds the extra objects that the Tesla, Hammer and Hook weapons need on top of an existing
 * tank. Furnish finds the weapon's concrete type, and the matching helper creates child objects
 * under the root, turret or barrel and hands pointers to them to the controller through SetParts.
 * The parent chosen for a part decides what it moves with. The Tesla's stun shot is a separate
 * networked object, registered as a template and built when it is created by path.
 */
#include "game/templates/CloseWeaponTemplates.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/weapons/HookWeaponController.h"
#include "game/battle/weapons/MadBullWeaponController.h"
#include "game/battle/weapons/TeslaSecondaryBulletController.h"
#include "game/battle/weapons/TeslaWeaponController.h"
#include "game/data/Constants.h"
#include "game/templates/EffectTemplates.h"
#include "game/types/TankType.h"
#include "platform/room/client/NetworkView.h"

namespace {

constexpr float kStunShotRadius = 0.3f;
constexpr float kStunShotLifeTime = 3.0f;
// The ram head: in front of the hull at the hulls' middle height; the punch pushes it 0.6 further.
constexpr engine::Vector3 kHeadOffset{0, -0.5f, 1.1f};  // under the turret
constexpr engine::Vector3 kHeadSize{1.2f, 0.8f, 0.6f};
// The hook head leaves from the front of the hull; a caught tank is dragged to just before it.
constexpr engine::Vector3 kHookOrigin{0, 0.5f, 1.1f};
// Lies 1.3 ahead of the point where the hook head starts (2.4 against 1.1).
constexpr engine::Vector3 kHookAnchor{0, 0, 2.4f};
constexpr float kHookRadius = 0.4f;

// Parents first and then sets the local position, so `at` is an offset in the parent's space. Left
// out, it puts the child at the parent's origin.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                          const engine::Vector3& at = {}) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  child->GetTransform().SetLocalPosition(at);
  return child;
}

// The source sits on its own named child and does not start by itself; the controller that
// receives it decides when it plays. No clip is set here.
engine::AudioSource* Sound(engine::GameObject& parent, const char* name) {
  auto* source = Child(parent, name)->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  return source;
}

engine::GameObject* BuildStunShot() {
  engine::GameObject* root = engine::GameObject::Create("TeslaSecondaryBullet");
  auto* view = root->AddComponent<platform::room::NetworkView>();
  auto* body = root->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the body is not moved by the physics step, so the shot's path
  // is left to code.
  body->SetKinematic(true);
  body->SetUseGravity(false);
  auto* sphere = root->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(kStunShotRadius);
  // As a trigger the sphere reports overlaps without pushing the tanks it touches.
  sphere->SetTrigger(true);
  auto* shot = root->AddComponent<TeslaSecondaryBulletController>();
  shot->SetLifeTime(kStunShotLifeTime);
  shot->SetHitLook(Sound(*root, "ExplosionSfx"), nullptr);
  shot->SetBulletParticle(Child(*root, "BulletParticle")
                              ->AddComponent<engine::ParticleSystem>(
                                  engine::ParticleSystem::Settings{.loop = true, .playOnAwake = true}));
  // Observing the root's transform lets the view share the shot's movement with the other clients.
  view->ObserveTransform(root->GetTransform());
  return root;
}

// Prepares a fixed pool of kMaxSlots bolts, so the weapon can switch bolts on and off without
// creating objects in battle. Each slot pairs a line and a bolt under the barrel with an end point
// under the root.
void FurnishTesla(engine::GameObject& root, TeslaWeaponController& tesla, engine::GameObject& barrel) {
  TeslaWeaponController::Parts parts;
  // The end points hang under the root and not the barrel, so turning the barrel does not drag
  // them along.
  engine::GameObject* endPoints = Child(root, "BoltEndPoints");
  for (int i = 0; i < TeslaWeaponController::kMaxSlots; ++i) {
    const std::string index = std::to_string(i);
    engine::GameObject* slot = Child(barrel, "Bolt" + index);
    auto* line = slot->AddComponent<engine::LineRenderer>();
    // The seed differs by slot (slot 0 gets 1, slot 2 gets 3), so that bolts shown together do not
    // share one random sequence.
    auto* bolt = slot->AddComponent<engine::LightningBolt>(engine::LightningBolt::Settings{.seed = 1u + i});
    engine::GameObject* end = Child(*endPoints, "EndPoint" + index);
    bolt->SetStartObject(&barrel);
    bolt->SetEndObject(end);
    // Both the line and the bolt start disabled, so a slot shows nothing until it is used.
    line->SetEnabled(false);
    bolt->SetEnabled(false);
    parts.slots.push_back({line, bolt, &end->GetTransform()});
  }
  engine::GameObject* idle = Child(barrel, "IdleBolt");
  idle->AddComponent<engine::ParticleSystem>(
      engine::ParticleSystem::Settings{.loop = true, .playOnAwake = true});
  parts.idleLightningEffectRenderer = idle->AddComponent<engine::MeshRenderer>();
  parts.idleEffectObj = idle;
  // Switched off only after its components are in place; the controller gets the object and its
  // renderer, and so can control either.
  idle->SetActive(false);
  parts.lightningSfx = Sound(root, "LightningSfx");
  parts.lightningAttackSfx = Sound(root, "LightningAttackSfx");
  tesla.SetParts(parts);
}

// The head and the attack boost anchor follow the turret, while the skill boost anchor follows the
// hull. The ram collider starts disabled, so merely touching a tank does not count as a hit.
void FurnishHammer(engine::GameObject& root, MadBullWeaponController& hammer, engine::GameObject& turret) {
  engine::GameObject* head = Child(turret, "Head", kHeadOffset);
  auto* box = head->AddComponent<engine::BoxCollider>();
  box->SetSize(kHeadSize);
  box->SetTrigger(true);
  box->SetEnabled(false);
  // The lookup needs the tank tree to be attached to the root already. If "Tank/Body" is not
  // found, the anchor goes on the root itself.
  engine::Transform* hull = root.GetTransform().Find("Tank/Body");
  engine::GameObject& boostParent = hull != nullptr ? hull->GetGameObject() : root;
  hammer.SetParts(
      {.head = &head->GetTransform(),
       .attackBoostEffectAnchor = &Child(turret, "AttackBoostAnchor", {0, 0, -0.8f})->GetTransform(),
       .skillBoostEffectAnchor = &Child(boostParent, "SkillBoostAnchor", {0, 0.5f, -1.0f})->GetTransform(),
       .secondaryGuidePrefab = EffectTemplates::PathOf("_hammerSkillGuideUIPrefab"),
       .secondaryAttackHitSfx = Sound(root, "SecondaryAttackHitSfx")});
}

// The head, chain and pull anchor are children of the root, so turning the turret does not move
// them; only the empty shell anchor follows the turret. The head and chain start at the same
// point.
void FurnishHook(engine::GameObject& root, HookWeaponController& hook, engine::GameObject& turret) {
  engine::GameObject* head = Child(root, "Hook", kHookOrigin);
  auto* sphere = head->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(kHookRadius);
  sphere->SetTrigger(true);
  sphere->SetEnabled(false);
  head->AddComponent<engine::MeshRenderer>();
  engine::GameObject* line = Child(root, "HookLine", kHookOrigin);
  line->AddComponent<engine::MeshRenderer>();
  hook.SetParts(
      {.hookAnchor = &Child(root, "HookAnchor", kHookAnchor)->GetTransform(),
       .hook = &head->GetTransform(),
       .hookLine = &line->GetTransform(),
       .emptyShellEffectAnchor = &Child(turret, "EmptyShellAnchor", {0.3f, 0.2f, 0})->GetTransform()});
}

}  // namespace

void CloseWeaponTemplates::Register(engine::TemplateRegistry& templates) {
  // The path comes from the same constants table, indexed by tank type, that names the secondary
  // bullets, so the template and that entry cannot drift apart.
  templates.Register(Constants::_secondaryBulletPrefabPath[static_cast<int>(TankType::Tesla)], BuildStunShot);
}

bool CloseWeaponTemplates::Furnish(engine::GameObject& root, TankWeaponController& weapon,
                                   engine::GameObject& turret, engine::GameObject& barrel) {
  // The pointer form of dynamic_cast gives null for another type, so the checks fall through in
  // turn. A weapon of none of the three kinds gets no parts and returns false.
  if (auto* tesla = dynamic_cast<TeslaWeaponController*>(&weapon)) {
    FurnishTesla(root, *tesla, barrel);
    return true;
  }
  if (auto* hammer = dynamic_cast<MadBullWeaponController*>(&weapon)) {
    FurnishHammer(root, *hammer, turret);
    return true;
  }
  if (auto* hook = dynamic_cast<HookWeaponController*>(&weapon)) {
    FurnishHook(root, *hook, turret);
    return true;
  }
  return false;
}
