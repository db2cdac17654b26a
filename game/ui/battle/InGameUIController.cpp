/*
 * Creates the overhead label for a tank and connects the two. LinkCharancterHud copies one of two
 * templates under the HUD anchor, fills it through SetUp and then hands it to the tank, which
 * receives it already set up.
 */
#include "game/ui/battle/InGameUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/TankWeaponController.h"
#include "game/ui/battle/CharacterHudController.h"

void InGameUIController::Awake() {
  _instance = this;
}

void InGameUIController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void InGameUIController::SetOnOffInGameUI(bool isOn) {
  GetGameObject().SetActive(isOn);
}

void InGameUIController::LinkCharancterHud(TankController* tank, LeagueType league,
                                           const std::string& nickname, bool isMyTeam) {
  if (tank == nullptr) return;
  engine::GameObject* anchor = _hudAnchor.Get();
  const char* path = isMyTeam ? kMyHudTemplate : kOtherHudTemplate;
  // If the anchor is gone, the copy is made without a parent.
  engine::GameObject* copy = GetWorld().Templates().Instantiate(
      path, {}, engine::Quaternion::Identity(), anchor != nullptr ? &anchor->GetTransform() : nullptr);
  auto* hud = copy != nullptr ? copy->GetComponent<CharacterHudController>() : nullptr;
  if (hud == nullptr) {
    engine::Log::Warning("hud", std::string("no overhead HUD template ") + path);
    return;
  }
  // The new label starts far above the view, at the same offset CharacterHudController uses to
  // hide itself, so it does not flash up at the template's position.
  if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition3D({0, 5000, 0});
  TankWeaponController* weapon = tank->GetTankWeapon();
  // A tank without a weapon gets a count of 0, which leaves every bullet segment off.
  hud->SetUp(tank->GetTransform(), league, nickname, weapon != nullptr ? weapon->GetMaxBulletCount() : 0,
             isMyTeam);
  tank->SetTankHud(hud);
}
