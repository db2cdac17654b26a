/*
 * Passes one registry through all seven template groups, so a single call prepares a world. Call
 * it before anything is created by path, because a path can only be resolved once its template is
 * registered.
 */
#include "game/templates/GameTemplates.h"

#include "game/templates/EffectTemplates.h"
#include "game/templates/HudTemplates.h"
#include "game/templates/PickUpTemplates.h"
#include "game/templates/PlayerTemplates.h"
#include "game/templates/TankTemplates.h"
#include "game/templates/RangedWeaponTemplates.h"
#include "game/templates/WeaponTemplates.h"

void GameTemplates::Register(engine::TemplateRegistry& templates) {
  PlayerTemplates::Register(templates);
  TankTemplates::Register(templates);
  HudTemplates::Register(templates);
  EffectTemplates::Register(templates);
  PickUpTemplates::Register(templates);
  WeaponTemplates::Register(templates);
  RangedWeaponTemplates::Register(templates);
}
