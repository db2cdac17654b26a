#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "game/types/GameMode.h"
#include "game/types/PublicSkillType.h"
#include "game/types/TankType.h"

class PublicSkillStat;
class TankController;
namespace platform::room {
class RoomClient;
}

// One client world in offline mode (every tank is the local player's own) with a battle scene built
// in code and loaded through the room client: a floor, the match registry, the stage of the given
// mode, the effect registry, the battle canvas and any practice targets. Every public skill is configured at
// level 2 with the values below, so a test can tell the level's value from the base value.
class SkillBed {
 public:
  // Level-2 values of every skill: cool time 9 s, duration 4 s, range 6 (grenade reach 6.5).
  static constexpr int kLevel = 2;
  static constexpr float kCoolTime = 9.0f;
  static constexpr float kDuration = 4.0f;
  static constexpr float kRange = 6.0f;
  // Level-2 stats by skill.
  static constexpr float kAttackUp = 1.6f;
  static constexpr float kSpeedUp = 1.4f;
  static constexpr float kHeal = 0.4f;
  static constexpr float kGrenadeDamage = 250.0f;
  static constexpr float kResurrection = 0.5f;
  static constexpr float kVampiric = 0.3f;
  // Every tank type's stats.
  static constexpr float kMaxHp = 1000.0f;
  static constexpr float kMaxSp = 5.0f;  // seconds of skill-weapon charge

  // practiceTargets: where the scene places target tanks (props tagged "PropTankTag", 1000 hp).
  explicit SkillBed(GameMode mode = GameMode::FreeForAll, std::vector<engine::Vector3> practiceTargets = {});
  ~SkillBed();
  SkillBed(const SkillBed&) = delete;
  SkillBed& operator=(const SkillBed&) = delete;

  engine::World& World() { return _world; }
  platform::room::RoomClient& Client() { return *_client; }

  // A tank of the local player with the skill equipped at `level` (0: not owned), after its first
  // frame. The tank's start invincibility is not given.
  TankController* SpawnTank(PublicSkillType skill, const engine::Vector3& position, int level = kLevel,
                            TankType type = TankType::Destroyer);
  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // Whole physics steps of 0.02 s, with the frames they need.
  void StepPhysics(int steps);
  // The battle HUD's centre alert text ("" when none was shown).
  std::string CenterAlert() const;
  // Whether the tank's overhead label shows a public-skill icon.
  static bool ShowsSkillIcon(const TankController& tank);

 private:
  void Configure();
  void BuildScene(GameMode mode, const std::vector<engine::Vector3>& practiceTargets);

  engine::World _world{engine::RunMode::Simulated};
  engine::World::CurrentScope _scope{_world};
  platform::room::RoomClient* _client = nullptr;
};
