/*
 * Builds the complete object tree of a tank for each entry of the tank path table. BuildTank sets
 * up the physics on the root, then the model tree of hull, turret and barrel, and after that the
 * controllers, which receive pointers into this tree. The weapon is chosen by tank type and then
 * passed to two furnishing functions that add what its class needs. The network view comes first
 * on the root but is told what to observe at the end, when the tank controller and the turret
 * exist.
 */
#include "game/templates/TankTemplates.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/EffectDummyController.h"
#include "game/battle/tank/TankColorController.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankMotor.h"
#include "game/battle/tank/TankSkinController.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/battle/weapons/DestroyerWeaponController.h"
#include "game/battle/weapons/FanShapeController.h"
#include "game/battle/weapons/GatlingWeaponController.h"
#include "game/battle/weapons/HookWeaponController.h"
#include "game/battle/weapons/MadBullWeaponController.h"
#include "game/battle/weapons/MammothWeaponController.h"
#include "game/battle/weapons/MissileWeaponController.h"
#include "game/battle/weapons/TeslaWeaponController.h"
#include "game/data/Constants.h"
#include "game/templates/RangedWeaponTemplates.h"
#include "game/templates/WeaponTemplates.h"
#include "platform/room/client/NetworkView.h"

namespace {

// The hull rises above the turret anchor, so that a shot aimed at the anchor meets the hull.
constexpr engine::Vector3 kHullSize{1.6f, 1.2f, 2.0f};
// Half the hull's height, so the box stands on the root's origin: it spans 0 to 1.2 in y, and the
// turret anchor at 1.0 lies inside it.
constexpr engine::Vector3 kHullCentre{0, 0.6f, 0};
constexpr engine::Vector3 kTurretHeight{0, 1.0f, 0};
// Measured from the turret, not from the root: the barrel sits 1.0 ahead at the turret's own
// height.
constexpr engine::Vector3 kBarrelOffset{0, 0, 1.0f};
constexpr engine::Vector3 kAttackAreaOffset{0, -0.7f, 0};  // below the turret: 0.3 above the ground
constexpr float kTankMass = 10.0f;

// Creates an object below the parent and places it in the parent's space, so offsets add up along
// the tree.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                          const engine::Vector3& localPosition = {}) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  child->GetTransform().SetLocalPosition(localPosition);
  return child;
}

// Adds the weapon class that belongs to the type; Hammer uses MadBullWeaponController. The result
// is null for Observer, None and values outside the enum, and the caller must check for it.
TankWeaponController* AddWeapon(engine::GameObject& root, TankType type) {
  switch (type) {
    case TankType::Destroyer:
      return root.AddComponent<DestroyerWeaponController>();
    case TankType::Mammoth:
      return root.AddComponent<MammothWeaponController>();
    case TankType::Gatling:
      return root.AddComponent<GatlingWeaponController>();
    case TankType::Missile:
      return root.AddComponent<MissileWeaponController>();
    case TankType::Tesla:
      return root.AddComponent<TeslaWeaponController>();
    case TankType::Hammer:
      return root.AddComponent<MadBullWeaponController>();
    case TankType::Hook:
      return root.AddComponent<HookWeaponController>();
    default:
      return nullptr;
  }
}

TankSoundController::Parts AddSounds(engine::GameObject& root) {
  engine::GameObject* sounds = Child(root, "Sounds");
  // Gives each sound its own child object and source, so that one sound's clip or volume can
  // change without touching the others.
  auto source = [&](const char* name) { return Child(*sounds, name)->AddComponent<engine::AudioSource>(); };
  TankSoundController::Parts parts;
  parts.idleSfx = source("IdleSfx");
  parts.moveSfx = source("MoveSfx");
  parts.bushMoveSfx = source("BushMoveSfx");
  parts.fireSfx = source("FireSfx");
  parts.hitSfx = source("HitSfx");
  parts.secondarySfx = source("SecondarySfx");
  parts.reloadedSfx = source("ReloadedSfx");
  parts.tankExplosionSfx = source("TankExplosionSfx");
  return parts;
}

// The fan-shaped trigger of the primary weapon; the weapon builds its mesh from its statistics. It
// lies near the ground, where it cuts through the hulls of the tanks in front.
engine::Renderer* AddAttackArea(engine::GameObject& turret) {
  engine::GameObject* area = Child(turret, "AttackArea", kAttackAreaOffset);
  // The filter and the collider get no mesh here, so the area has no shape until one is assigned.
  area->AddComponent<engine::MeshFilter>();
  auto* renderer = area->AddComponent<engine::MeshRenderer>();
  area->AddComponent<FanShapeController>();
  area->AddComponent<engine::MeshCollider>()->SetTrigger(true);
  // The renderer goes back to the caller because the weapon is given the area through it.
  return renderer;
}

engine::GameObject* BuildTank(TankType type, const std::string& name) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->SetTag("Player");
  auto* view = root->AddComponent<platform::room::NetworkView>();
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(kTankMass);
  // Rotation about x and z is frozen so that collisions can't tip the tank over; it can still turn
  // about y.
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                       engine::RigidbodyConstraints::FreezeRotationZ);
  auto* hull = root->AddComponent<engine::BoxCollider>();
  hull->SetSize(kHullSize);
  hull->SetCenter(kHullCentre);

  engine::GameObject* model = Child(*root, "Tank");
  engine::GameObject* hullModel = Child(*model, "Body");
  auto* hullRenderer = hullModel->AddComponent<engine::MeshRenderer>();
  // The returned pointers are dropped, so these two anchors can be reached only through the tree.
  // Keep their names and their place under "Body".
  Child(*hullModel, "LeftMoveEffectAnchor", {-0.6f, 0, -0.9f});
  Child(*hullModel, "RightMoveEffectAnchor", {0.6f, 0, -0.9f});
  engine::GameObject* turret = Child(*model, "Turret", kTurretHeight);
  auto* turretRenderer = turret->AddComponent<engine::MeshRenderer>();
  // As a child of the turret, the barrel turns with it.
  engine::GameObject* barrel = Child(*turret, "Barrel", kBarrelOffset);
  engine::GameObject* goldRush = Child(*root, "GoldRushEffect");
  // Coins are emitted per hit; the sound is played once per hit.
  auto* goldRushEffect = goldRush->AddComponent<engine::ParticleSystem>(
      engine::ParticleSystem::Settings{.loop = false, .playOnAwake = false});
  auto* goldRushSfx = goldRush->AddComponent<engine::AudioSource>();
  goldRushSfx->SetPlayOnAwake(false);
  goldRushSfx->SetClip(engine::AudioClip::Load("Sounds/SFX/Battle/gold_rush"));

  auto* tank = root->AddComponent<TankController>(type);
  root->AddComponent<TankMotor>();
  // One object serves as the first two parts, hence the turret twice; the last two parts stay
  // empty.
  root->AddComponent<TankModelController>()->SetParts({turret, turret, barrel, nullptr, nullptr});
  // An observer gets null here and so has neither an attack area nor furnished weapon parts.
  if (TankWeaponController* weapon = AddWeapon(*root, type)) {
    weapon->SetPrimaryWeaponAreaRenderer(AddAttackArea(*turret));
    // Both functions are called for each weapon and test its class themselves. They hang parts on
    // the turret and the barrel, which therefore have to be built before this point.
    WeaponTemplates::Furnish(*root, *weapon, *turret, *barrel);
    RangedWeaponTemplates::Furnish(*weapon, *turret, *barrel);
  }
  root->AddComponent<TankColorController>()->SetParts({{hullRenderer, turretRenderer}, {}, {}, {}});
  const TankSoundController::Parts sounds = AddSounds(*root);
  root->AddComponent<TankSoundController>()->SetParts(sounds);
  // The skin works on the same two renderers as the colour controller above, and starts with an
  // empty material list.
  root->AddComponent<TankSkinController>(type, std::vector<engine::MaterialPtr>{},
                                         std::vector<engine::Renderer*>{hullRenderer, turretRenderer});
  root->AddComponent<EffectDummyController>();
  tank->SetGoldRushLook(goldRushEffect, goldRushSfx);

  // Each tank registers the same three things in the same order: controller, root transform,
  // turret transform. The turret needs its own entry because its rotation relative to the hull is
  // not part of the root's transform.
  view->Observe(*tank);
  view->ObserveTransform(root->GetTransform());
  view->ObserveTransform(turret->GetTransform());
  return root;
}

}  // namespace

void TankTemplates::Register(engine::TemplateRegistry& templates) {
  // The table position becomes the TankType, so the paths must stand in the enum's order: entry 0
  // is built as Destroyer, entry 5 as Hammer.
  for (int i = 0; i < static_cast<int>(Constants::_tankPrefabPath.size()); ++i) {
    const std::string path = Constants::_tankPrefabPath[i];
    // Keeps what follows the last slash: in "Prefabs/Tank/DestroyerTank" it stands at 12, so the
    // name starts at 13 and is "DestroyerTank". Without a slash, npos plus one wraps to 0 and the
    // whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    // Type and name are captured by value, since the loop's variables are gone when the builder
    // runs later.
    templates.Register(path, [type = static_cast<TankType>(i), name] { return BuildTank(type, name); });
  }
}
