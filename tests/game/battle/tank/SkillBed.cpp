/*
 * Builds a simulated offline client world for tank skill tests and gives them ways to advance it
 * and read its HUD. The constructor fills the static game tables first, then registers templates
 * and a scene builder, joins an offline room and loads that scene. SpawnTank writes the chosen
 * skill and level into static GameData before it instantiates a tank, so the selection has to be
 * in place at that moment. The step methods all advance the same world through RunFrame, counting
 * frames, scaled seconds or physics steps.
 */
#include "tests/game/battle/tank/SkillBed.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/data/Constants.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/match/GameManager.h"
#include "game/match/PropHealthController.h"
#include "game/match/StageController.h"
#include "game/templates/EffectTemplates.h"
#include "game/templates/GameTemplates.h"
#include "game/ui/battle/BattleUIBuilder.h"
#include "game/ui/battle/CharacterHudController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"

namespace {

constexpr const char* kScene = "SkillBedScene";

// One level above the base adds one increment to each value: cool time 10 - 1 = 9, duration 3 + 1
// = 4, range 5 + 1 = 6. An attack-up stat of 1.5 with 0.1 per level gives 1.6. These sums must
// match the level-2 constants in the header.
PublicSkillStat SkillStat(float stat, float statPerLevel) {
  PublicSkillStat skill;
  skill._coolTime = 10;
  skill._coolTimeLevelUpPoint = -1;
  skill._duration = 3;
  skill._durationLevelUpPoint = 1;
  skill._range = 5;
  skill._rangeLevelUpPoint = 1;
  skill._stat = stat;
  skill._statLevelUpPoint = statPerLevel;
  return skill;
}

TankStat TankRow() {
  TankStat row;
  row._maxHp = SkillBed::kMaxHp;
  row._skillReloadTime = SkillBed::kMaxSp;
  row._primaryDamage = 100;
  row._bulletCount = 3;
  row._primaryAttackSpeed = 0.5f;
  row._primaryAttackAngle = 60;
  row._primaryAttackRange = 6;
  row._primaryReloadTime = 1;
  row._moveSpeed = 5;
  row._attackMoveSpeed = 3;
  row._skillDamage = 300;
  row._skillRange = 8;
  row._skillVelocity = 20;
  row._skillDuration = 2;
  return row;
}

// These counters are static and outlive a bed, so without the reset one test's crowns, gold and
// damage would carry over into the next.
void ResetMatchCounters() {
  GameData::_currentGameBigCrownCount = 0;
  GameData::_currentGameEarnedCrownCount = 0;
  GameData::_currentGameTotalDamage = 0;
  GameData::_currentGameTotalEarnedDamage = 0;
  GameData::_currentGameGoldCount = 0;
  GameData::_currentGameGoldRushCount = 0;
  GameData::_isGoldRush = false;
  GameData::_isBotPlayer = false;
  GameData::_tutorialStep = 1;
}

}  // namespace

SkillBed::SkillBed(GameMode mode, std::vector<engine::Vector3> practiceTargets) {
  Configure();
  _client = &_world.Service<platform::room::RoomClient>();
  GameTemplates::Register(_world.Templates());
  // The builder captures this bed, so it must not run after the bed is gone; the targets are
  // captured by copy and outlive the constructor's argument.
  _world.Scenes().Register(kScene, [this, mode, practiceTargets] { BuildScene(mode, practiceTargets); });
  _client->SetNickName("Owner");
  _client->SetOfflineMode(true);
  _client->JoinRandomRoom({});
  _client->LoadLevel(kScene);
  Step();
}

SkillBed::~SkillBed() = default;

void SkillBed::Configure() {
  // Identical rows make the stats independent of the tank type a test picks.
  GameConfig::_tankStatList->assign(7, TankRow());
  GameConfig::_publicSkillStatList = {
      SkillStat(1.5f, 0.1f),  // AttackUp
      SkillStat(1.3f, 0.1f),  // SpeedUp
      SkillStat(0, 0),        // CoolTimeRecharge
      SkillStat(0, 0),        // UnlimitBullet
      SkillStat(0, 0),        // Invincibility
      SkillStat(0.3f, 0.1f),  // Heal
      SkillStat(0, 0),        // Stealth
      SkillStat(200, 50),     // Grenade
      SkillStat(0.4f, 0.1f),  // Resurrection
      SkillStat(0.2f, 0.1f),  // Vampiric
  };
  ResetMatchCounters();
}

void SkillBed::BuildScene(GameMode mode, const std::vector<engine::Vector3>& practiceTargets) {
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->SetTag("WallTag");
  floor->SetLayer(engine::Layers::Ground);
  // A box 1 high centred at -0.5 puts its top face at y = 0, the ground height for tanks.
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
  engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  engine::GameObject::Create("Stage")->AddComponent<StageController>(mode);
  EffectTemplates::CreateEffectManager();
  BattleUIBuilder::BuildCanvas();
  for (const engine::Vector3& position : practiceTargets) {
    engine::GameObject* target = engine::GameObject::Create("PracticeTarget");
    target->SetTag("PropTankTag");
    target->GetTransform().SetPosition(position);
    target->AddComponent<platform::room::NetworkView>();
    target->AddComponent<engine::BoxCollider>()->SetSize({1.6f, 1, 2});
    target->AddComponent<PropHealthController>(PropHealthController::Settings{.maxHp = kMaxHp});
  }
}

TankController* SkillBed::SpawnTank(PublicSkillType skill, const engine::Vector3& position, int level,
                                    TankType type) {
  GameData::SetSelectedPublicSkill(skill);
  // Clears levels left by an earlier spawn. The loop and the next line's guard treat None as the
  // count, so it must stay the last enumerator.
  for (int i = 0; i < static_cast<int>(PublicSkillType::None); ++i) GameData::_publicSkillLevel[i] = 0;
  if (skill != PublicSkillType::None) GameData::_publicSkillLevel[static_cast<int>(skill)] = level;
  const char* path = Constants::_tankPrefabPath[static_cast<int>(type)];
  engine::GameObject* object = _client->Instantiate(path, position, engine::Quaternion::Identity());
  Step();
  return object != nullptr ? object->GetComponent<TankController>() : nullptr;
}

void SkillBed::Step(int frames) {
  for (int i = 0; i < frames; ++i) _world.RunFrame();
}

void SkillBed::StepSeconds(float seconds) {
  // Whole frames are run, so the clock may end slightly past the target. Scaled time must be
  // advancing for the loop to finish; zero or negative seconds run no frame.
  const double end = _world.GetTime().ScaledTime() + seconds;
  while (_world.GetTime().ScaledTime() < end) _world.RunFrame();
}

void SkillBed::StepPhysics(int steps) {
  // Counts completed steps, not frames, since the two need not match one to one.
  const int64_t end = _world.GetTime().CompletedPhysicsSteps() + steps;
  while (_world.GetTime().CompletedPhysicsSteps() < end) _world.RunFrame();
}

std::string SkillBed::CenterAlert() const {
  engine::GameObject* alert = _world.Find("CenterAlertText");
  auto* text = alert != nullptr ? alert->GetComponent<engine::Text>() : nullptr;
  return text != nullptr ? text->GetText() : std::string();
}

bool SkillBed::ShowsSkillIcon(const TankController& tank) {
  CharacterHudController* hud = tank.GetTankHud();
  if (hud == nullptr) return false;
  for (engine::Image* image : hud->GetGameObject().GetComponentsInChildren<engine::Image>(true)) {
    // The first image of this name decides, by its own enabled flag alone.
    if (image->GetGameObject().GetName() == "BuffIcon") return image->IsEnabled();
  }
  return false;
}
