#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/battle/tank/TankController.h"
#include "platform/room/client/RoomClient.h"

namespace tanktest {

// Log lines written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  int Count(std::string_view part) const;
  std::vector<std::string> lines;

 private:
  int _sink = 0;
};

// One client world in an offline room with the configuration a tank reads, and a tank template
// "Prefabs/Tank/TestTank" (body collider and rigid body, motor, model, colour, sound and skin parts,
// one body renderer under the child "Tank"). The owner's copy is the local one.
class TankFixture : public ::testing::Test {
 protected:
  static constexpr const char* kTemplate = "Prefabs/Tank/TestTank";
  static constexpr const char* kObserverTemplate = "Prefabs/Tank/TestObserver";
  static constexpr float kMaxHp = 100;
  static constexpr float kSkillReload = 5;

  TankFixture();
  ~TankFixture() override;

  // Networked creation of a tank owned by this client; its first frame has run.
  TankController* SpawnTank(const engine::Vector3& position = {}, const char* path = kTemplate);
  void Frames(int count);
  void Seconds(float seconds);
  // Equips a public skill at level 1 before the next tank spawns.
  void EquipSkill(PublicSkillType type);
  void SetSkillStat(PublicSkillType type, float coolTime, float stat, float duration);
  engine::Renderer* BodyRenderer(TankController& tank) const;

 private:
  void RegisterTemplate(const char* path, TankType type);

 protected:
  engine::World _world{engine::RunMode::Simulated};
  engine::World::CurrentScope _scope{_world};
  platform::room::RoomClient* _client = nullptr;
  engine::MaterialPtr _bodyMaterial;
  std::vector<engine::MaterialPtr> _skins;
};

}  // namespace tanktest
