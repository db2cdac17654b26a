#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// UpgradeSkill (POST /user/{user_idx}/skill/{skill_idx}/upgrade): spends the cards and gold of the
// skill tier's row for the current level and raises the level by one. Refused for a locked skill, at
// the tier's maximum level, and when cards or gold fall short (cards are checked first).
struct SkillHandlers {
  static void Register(Router& router);
  static Reply UpgradeSkill(RequestContext& context);
};

}  // namespace devserver
