/*
 * Builds the small offline world that single-tank tests run in, and the helpers that drive it. The
 * constructor fills the shared configuration and game data first, then makes the materials,
 * registers two tank templates and joins the room, so a later SpawnTank finds all of it in place.
 * Tests move time on by running whole world frames through Frames or Seconds. LogCapture stands
 * apart and gathers log messages through a sink while it lives.
 */
#include "tests/game/battle/tank/TankFixture.h"

#include "engine/core/PreferenceStore.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/battle/tank/TankColorController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankMotor.h"
#include "game/battle/tank/TankSkinController.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "platform/room/client/NetworkView.h"

namespace tanktest {

LogCapture::LogCapture() {
  // The sink keeps this object's address, so the object must not move or be copied while the sink
  // is registered.
  _sink = engine::Log::AddSink([this](const engine::LogLine& line) { lines.push_back(line.message); });
}

LogCapture::~LogCapture() {
  // Runs before the lines member is destroyed, so no later log call can push into a dead vector.
  engine::Log::RemoveSink(_sink);
}

int LogCapture::Count(std::string_view part) const {
  int count = 0;
  // Counts matching lines, not matches: a line that holds the part twice adds 1, and an empty part
  // matches every line.
  for (const auto& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
  return count;
}

TankFixture::TankFixture() {
  TankStat stat;
  stat._maxHp = kMaxHp;
  stat._skillReloadTime = kSkillReload;
  stat._moveSpeed = 4;
  stat._attackMoveSpeed = 2;
  // Skin entries 0 to 2 pair up with the three materials made for _skins below.
  for (int skin = 0; skin < 3; ++skin) stat.AddSkinInfo(skin, "skin", 0, 0);
  // All seven entries are equal, so HP, reload time and speed are the same whichever one a tank
  // reads.
  GameConfig::_tankStatList = std::vector<TankStat>(7, stat);
  GameConfig::_publicSkillStatList = std::vector<PublicSkillStat>(10);
  // These values are static and outlive a test, so they are reset here to keep one test's skill,
  // league or crowns out of the next.
  GameData::_publicSkillLevel = {};
  GameData::_currentGameTotalEarnedDamage = 0;
  GameData::_leagueType = LeagueType::Bronze;
  GameData::_currentGameEarnedCrownCount = 0;
  GameData::_currentGameBigCrownCount = 0;
  GameData::SetSelectedPublicSkill(PublicSkillType::None);

  const engine::Shader* standard = engine::Shader::Register("Standard");
  _bodyMaterial = engine::Material::Create(standard, "body");
  _bodyMaterial->SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
  for (int i = 0; i < 3; ++i) {
    _skins.push_back(engine::Material::Create(standard, "skin" + std::to_string(i)));
    // Red is 0, 0.1 and 0.2 for the three skins, so comparing _Color is enough to tell them apart.
    _skins.back()->SetColor("_Color", {0.1f * i, 0.5f, 0.5f, 1});
  }

  RegisterTemplate(kTemplate, TankType::Destroyer);
  RegisterTemplate(kObserverTemplate, TankType::Observer);

  _client = &_world.Service<platform::room::RoomClient>();
  _client->SetOfflineMode(true);
  _client->JoinRandomRoom({});
}

void TankFixture::RegisterTemplate(const char* path, TankType type) {
  // The factory runs when a tank is instantiated, not here. It reads _bodyMaterial and _skins
  // through this fixture at that moment, so both must be filled before a spawn.
  _world.Templates().Register(path, [this, type] {
    engine::GameObject* root = engine::GameObject::Create("TestTank");
    auto* view = root->AddComponent<platform::room::NetworkView>();
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    root->AddComponent<engine::BoxCollider>();
    engine::GameObject* model = engine::GameObject::Create("Tank");
    model->GetTransform().SetParent(&root->GetTransform(), false);
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(_bodyMaterial);
    auto* tank = root->AddComponent<TankController>(type);
    root->AddComponent<TankMotor>();
    engine::GameObject* turret = engine::GameObject::Create("Turret");
    turret->GetTransform().SetParent(&model->GetTransform(), false);
    engine::GameObject* barrel = engine::GameObject::Create("Barrel");
    barrel->GetTransform().SetParent(&turret->GetTransform(), false);
    barrel->GetTransform().SetLocalPosition({0, 0.5f, 1});
    root->AddComponent<TankModelController>()->SetParts(
        {.turret = turret, .turretAnchor = turret, .barrel = barrel});
    root->AddComponent<TankColorController>()->SetParts({.tankRenderers = {renderer}});
    root->AddComponent<TankSoundController>();
    root->AddComponent<TankSkinController>(TankType::Destroyer, _skins,
                                           std::vector<engine::Renderer*>{renderer});
    // The view observes both the tank and the root transform, so state and position are both
    // registered with it.
    view->Observe(*tank);
    view->ObserveTransform(root->GetTransform());
    return root;
  });
}

TankFixture::~TankFixture() {
  GameConfig::_tankStatList->clear();
  GameConfig::_publicSkillStatList->clear();
}

TankController* TankFixture::SpawnTank(const engine::Vector3& position, const char* path) {
  engine::GameObject* object = _client->Instantiate(path, position, engine::Quaternion::Identity());
  EXPECT_NE(object, nullptr);
  // EXPECT_NE only records the failure, so this return is what prevents the null from being used
  // below.
  if (!object) return nullptr;
  Frames(1);
  return object->GetComponent<TankController>();
}

void TankFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) _world.RunFrame();
}

void TankFixture::Seconds(float seconds) {
  // Whole frames run until the clock reaches the end, so the wait can overshoot by part of a
  // frame. Zero or negative seconds run no frame.
  const float end = engine::Time::Elapsed() + seconds;
  while (engine::Time::Elapsed() < end) _world.RunFrame();
}

void TankFixture::EquipSkill(PublicSkillType type) {
  GameData::SetSelectedPublicSkill(type);
  GameData::_publicSkillLevel[static_cast<int>(type)] = 1;
}

void TankFixture::SetSkillStat(PublicSkillType type, float coolTime, float stat, float duration) {
  // The enum value is the index, so it must stay below the ten entries made in the constructor.
  // Fields not set here keep their earlier values.
  PublicSkillStat& entry = GameConfig::_publicSkillStatList[static_cast<int>(type)];
  entry._coolTime = coolTime;
  entry._stat = stat;
  entry._duration = duration;
}

engine::Renderer* TankFixture::BodyRenderer(TankController& tank) const {
  return tank.GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true);
}

}  // namespace tanktest
