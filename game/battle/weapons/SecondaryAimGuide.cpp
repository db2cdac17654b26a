/*
 * Holds one guide object and moves it; before Spawn, or when the object is gone, SetOn and PointAt
 * do nothing.
 */
#include "game/battle/weapons/SecondaryAimGuide.h"

#include "engine/core/GameObject.h"
#include "game/battle/tank/EffectManager.h"

void SecondaryAimGuide::Spawn(std::string_view prefab, engine::Transform& anchor, float groundY) {
  _guide = EffectManager::SpawnChild(prefab, anchor);
  engine::GameObject* guide = _guide.Get();
  if (guide == nullptr) return;
  const engine::Vector3 at = anchor.Position();
  guide->GetTransform().SetPosition({at.x, groundY + kHeight, at.z});
  guide->SetActive(false);
}

void SecondaryAimGuide::SetOn(bool isOn) {
  if (engine::GameObject* guide = _guide.Get()) guide->SetActive(isOn);
}

void SecondaryAimGuide::PointAt(const engine::Vector3& pos) {
  engine::GameObject* guide = _guide.Get();
  if (guide == nullptr) return;
  if (!guide->ActiveSelf()) guide->SetActive(true);
  engine::Transform& transform = guide->GetTransform();
  // Looking at a point of the guide's own height leaves no tilt: with the guide at 0.3 and pos at
  // height 2, it looks at height 0.3.
  transform.LookAt({pos.x, transform.Position().y, pos.z});
}
