/*
 * Builds a one-client battle in code so that weapon tests can run without scene assets or a
 * server. The constructor joins an offline room, fills the tank statistics and registers builders
 * for a tank and a prop. A builder takes no arguments, so the creation methods first leave the
 * wanted type, weapon maker or hit points in pending members, and then instantiate through the
 * room, which runs the builder that reads them. Time moves on only when a test asks for frames.
 */
#include "tests/game/battle/weapons/WeaponTestWorld.h"

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/FanShapeController.h"
#include "game/battle/weapons/FanWeaponController.h"
#include "game/battle/weapons/MammothWeaponController.h"
#include "game/data/GameConfig.h"
#include "game/match/PropHealthController.h"
#include "game/ui/battle/CharacterHudController.h"
#include "platform/room/client/NetworkView.h"

namespace weapons::testing {
namespace {

constexpr const char* kTankTemplate = "Test/Tank";
constexpr const char* kPropTemplate = "Test/Prop";

// The base's own fan shot for every type, so that these tests do not follow the kinds; the Mammoth
// keeps its kind, whose shield the tank asks about.
TankWeaponController* AddWeapon(engine::GameObject& root, TankType type) {
  if (type == TankType::Mammoth) return root.AddComponent<MammothWeaponController>();
  return root.AddComponent<FanWeaponController>();
}

// The attack area: a fan renderer with its trigger, a little above the ground.
engine::Renderer* AddAttackArea(engine::GameObject& root) {
  engine::GameObject* area = engine::GameObject::Create("AttackArea");
  area->GetTransform().SetParent(&root.GetTransform(), false);
  // Set after parenting, so the 0.3 is measured from the tank's root and moves with it.
  area->GetTransform().SetLocalPosition({0, 0.3f, 0});
  auto* renderer = area->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(engine::Material::Create(nullptr, "WeaponArea"));
  area->AddComponent<FanShapeController>();
  auto* trigger = area->AddComponent<engine::MeshCollider>();
  trigger->SetTrigger(true);
  // The trigger starts switched off, so it reports no overlaps until something enables it.
  trigger->SetEnabled(false);
  return renderer;
}

}  // namespace

WeaponTestWorld::WeaponTestWorld() {
  // Borrowed from the world, which owns the service; the pointer is good as long as _world is.
  _room = &_world.Service<platform::room::RoomClient>();
  FillStats();
  _room->SetNickName("Tester");
  // Must come before the join, so that the join is made in offline mode.
  _room->SetOfflineMode(true);
  _room->JoinRandomRoom({});
  // The lambda reads the pending members when a tank is built, not when it is registered, so one
  // template serves all types and weapon makers.
  RegisterTemplate(kTankTemplate, [this] {
    engine::GameObject* root = engine::GameObject::Create("Tank");
    root->SetTag("Player");
    root->AddComponent<platform::room::NetworkView>();
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body is not pushed or dropped by the simulation between
    // frames.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* box = root->AddComponent<engine::BoxCollider>();
    // Half the height of 1 lifts the box to span y 0 to 1, so the tank stands on its position.
    box->SetCenter({0, 0.5f, 0});
    box->SetSize({2, 1, 2});
    root->AddComponent<TankController>(_pendingType);
    // A maker replaces the default weapon entirely. It may return null, and then the tank gets no
    // attack area.
    TankWeaponController* weapon = _pendingMaker ? _pendingMaker(*root) : AddWeapon(*root, _pendingType);
    if (weapon != nullptr) weapon->SetPrimaryWeaponAreaRenderer(AddAttackArea(*root));
    return root;
  });
  RegisterTemplate(kPropTemplate, [this] {
    engine::GameObject* root = engine::GameObject::Create("Prop");
    root->SetTag("PropTag");
    root->AddComponent<platform::room::NetworkView>();
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, 0.5f, 0});
    PropHealthController::Settings settings;
    settings.maxHp = _pendingPropHp;
    root->AddComponent<PropHealthController>(settings);
    return root;
  });
}

// Members are destroyed in reverse order of declaration, so _scope ends while _world still exists.
WeaponTestWorld::~WeaponTestWorld() = default;

void WeaponTestWorld::FillStats() {
  // One row per tank type, indexed by the enum's value. Adding r to the damages shows which row a
  // result came from: row 3 gives 103 for the primary weapon and 303 for the skill.
  std::vector<TankStat> rows(7);
  for (size_t r = 0; r < rows.size(); ++r) {
    TankStat& row = rows[r];
    row._maxHp = kMaxHp;
    row._primaryDamage = kDamage + static_cast<float>(r);
    row._primaryAttackRange = kRange;
    row._primaryAttackAngle = kAngle;
    row._bulletCount = r == static_cast<size_t>(TankType::Mammoth) ? kMammothBullets : kBullets;
    row._primaryAttackSpeed = kCoolTime;
    row._primaryReloadTime = kReloadTime;
    row._skillDamage = 300 + static_cast<float>(r);
    row._skillRange = 12;
    row._skillVelocity = 20;
    row._skillReloadTime = 5;
    row._moveSpeed = 5;
    row._attackMoveSpeed = 3;
  }
  GameConfig::_tankStatList = rows;
}

void WeaponTestWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void WeaponTestWorld::RunSeconds(float seconds) {
  // Counts 60 frames to the second and rounds to the nearest: 0.33 s is 19.8 frames and runs 20,
  // where plain truncation would run 19.
  Frames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void WeaponTestWorld::RegisterTemplate(const std::string& path,
                                       std::function<engine::GameObject*()> builder) {
  _world.Templates().Register(path, std::move(builder));
}

engine::GameObject* WeaponTestWorld::Create(const std::string& path, const engine::Vector3& pos) {
  return _room->Instantiate(path, pos, engine::Quaternion::Identity());
}

TankController* WeaponTestWorld::CreateTank(TankType type, const engine::Vector3& pos,
                                            const WeaponMaker& maker) {
  _pendingType = type;
  _pendingMaker = maker;
  engine::GameObject* root = Create(kTankTemplate, pos);
  // Drops the maker and whatever it captured, so a later Create on the tank template falls back to
  // the default weapon. The pending type is kept.
  _pendingMaker = {};
  return root != nullptr ? root->GetComponent<TankController>() : nullptr;
}

void WeaponTestWorld::MakeEnemy(TankController& tank) {
  Frame();
  tank.GetGameObject().SetLayer(engine::Layers::EnemyTeamPlayer);
}

CharacterHudController* WeaponTestWorld::AttachHud(TankController& tank, int segments) {
  engine::GameObject* label = engine::GameObject::Create("Hud");
  CharacterHudController::Parts parts;
  parts.reloadMark = engine::GameObject::Create("ReloadMark");
  // The mark starts hidden, so a test that finds it active knows that it was switched on
  // afterwards.
  parts.reloadMark->SetActive(false);
  for (int i = 0; i < segments; ++i) parts.bulletSegments.push_back(engine::GameObject::Create("Segment"));
  auto* hud = label->AddComponent<CharacterHudController>(parts);
  tank.SetTankHud(hud);
  return hud;
}

PropHealthController* WeaponTestWorld::CreateProp(const engine::Vector3& pos, float maxHp) {
  // Must be set before Create, whose builder copies it into the settings. It also stays for later
  // props made straight from the template.
  _pendingPropHp = maxHp;
  engine::GameObject* root = Create(kPropTemplate, pos);
  return root != nullptr ? root->GetComponent<PropHealthController>() : nullptr;
}

}  // namespace weapons::testing
