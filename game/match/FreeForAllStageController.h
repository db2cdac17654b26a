#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "game/match/StageController.h"

namespace platform::room {
class RpcCall;
}

// The crown battle's stage: a free start point at random, and the pick-ups thrown into the world
// on every client (each client makes its own local copy, collected by whichever tank touches it).
class FreeForAllStageController : public StageController {
 public:
  static constexpr float kStartRayRise = 5.0f;
  static constexpr float kStartRayLength = 100.0f;
  static constexpr engine::Vector3 kBigCrownThrow{0, 4, 0};

  // Pick-up templates, set on the scene.
  struct Pickups {
    std::string crown = "Prefabs/Item/Crown";
    std::string bigCrown = "Prefabs/Item/BigCrown";
    std::string mediKit = "Prefabs/Item/MediKit";
    std::string healingOrb = "Prefabs/Item/HealingOrb";
    std::string gold = "Prefabs/Item/Gold";
  };

  FreeForAllStageController();
  explicit FreeForAllStageController(Pickups pickups);

  engine::Transform* GetStartPoint(uint8_t team) override;

  void PopCrown(const engine::Vector3& pos);
  void PopMediKit(const engine::Vector3& pos);
  void PopupHealingOrb(const engine::Vector3& pos);
  void PopGold(const engine::Vector3& pos);
  void PopBigCrown(const engine::Vector3& pos);

 protected:
  void Awake() override;

 private:
  void RegisterPops();
  // An outward, slightly upward throw of random strength.
  static engine::Vector3 RandomThrow();
  // The local copy of a pick-up, thrown with `dir`; non-finite values from a peer are dropped.
  void Receive(const platform::room::RpcCall& call, const std::string& pickup, const engine::Vector3& pos,
               const engine::Vector3& dir);
  void WriteStartPointIndices();

  Pickups _pickups;
};
