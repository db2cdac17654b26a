/*
 * Declares the component through which battle code attaches overhead labels to tanks. It registers
 * itself in _instance on Awake and holds only the anchor; the labels are handed to their tanks and
 * not kept here.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/types/LeagueType.h"

namespace engine {
class GameObject;
}
class TankController;

// The battle canvas: holds the HUD anchor under which every tank's overhead label is made.
class InGameUIController : public engine::Component {
 public:
  // Used when the tank is on the player's team, not only for the player's own tank.
  static constexpr const char* kMyHudTemplate = "Prefabs/UI/MyCharacterHud";
  static constexpr const char* kOtherHudTemplate = "Prefabs/UI/OtherCharacterHud";

  static inline engine::WorldLocal<InGameUIController*> _instance = nullptr;

  explicit InGameUIController(engine::GameObject* hudAnchor) : _hudAnchor(hudAnchor) {}

  void LinkCharancterHud(TankController* tank, LeagueType league, const std::string& nickname, bool isMyTeam);
  void SetOnOffInGameUI(bool isOn);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Held as a handle and looked up again at each link, where null is allowed.
  engine::Handle<engine::GameObject> _hudAnchor;
};
