#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "game/types/TankType.h"
#include "platform/room/client/RoomClient.h"

class CharacterHudController;
class PropHealthController;
class TankController;
class TankWeaponController;

namespace weapons::testing {

// One offline client: a simulated world that is current for the fixture's life, in its offline
// room as the master, with the statistics table filled and templates for tanks, props and
// projectiles built in code. Everything it creates is a networked object owned by this client.
class WeaponTestWorld {
 public:
  // Adds the weapon component to a tank root under construction.
  using WeaponMaker = std::function<TankWeaponController*(engine::GameObject& root)>;

  // Row r of the statistics table: damage 100 + r, range 8, angle 60, 3 bullets (5 for the Mammoth),
  // shot interval 0.5 s, reload 2 s.
  static constexpr float kDamage = 100;
  static constexpr float kRange = 8;
  static constexpr int kAngle = 60;
  static constexpr int kBullets = 3;
  static constexpr int kMammothBullets = 5;
  static constexpr float kCoolTime = 0.5f;
  static constexpr float kReloadTime = 2.0f;
  static constexpr float kMaxHp = 1000;

  WeaponTestWorld();
  ~WeaponTestWorld();

  engine::World& World() { return _world; }
  platform::room::RoomClient& Room() { return *_room; }

  void Frame() { _world.RunFrame(); }
  void Frames(int count);
  void RunSeconds(float seconds);

  // A networked tank at pos facing +z; its weapon from maker, or a FanWeaponController (the Mammoth's
  // kind for a Mammoth).
  TankController* CreateTank(TankType type, const engine::Vector3& pos, const WeaponMaker& maker = {});
  // Seen as another player's tank is: on the layer the owner's projectiles and explosions meet (after
  // a frame, so that the tank's own start has put it on the owner's layer first).
  void MakeEnemy(TankController& tank);
  // An overhead label with a reload mark and a gauge of `segments` bullets, handed to the tank.
  CharacterHudController* AttachHud(TankController& tank, int segments);
  // A networked prop tagged "PropTag" with a 1 x 1 x 1 box at pos.
  PropHealthController* CreateProp(const engine::Vector3& pos, float maxHp);
  // A networked object from a template registered here.
  engine::GameObject* Create(const std::string& path, const engine::Vector3& pos);
  void RegisterTemplate(const std::string& path, std::function<engine::GameObject*()> builder);

 private:
  void FillStats();

  engine::World _world{engine::RunMode::Simulated};
  engine::World::CurrentScope _scope{_world};
  platform::room::RoomClient* _room = nullptr;
  WeaponMaker _pendingMaker;
  TankType _pendingType = TankType::Destroyer;
  float _pendingPropHp = 100;
};

}  // namespace weapons::testing
