#pragma once

#include <string>

// The public skills (`VorrakManager.PublicSkillType`) and the absence of one; on the wire
// `skill_idx` is the value plus one.
enum class PublicSkillType : int {
  AttackUp = 0,
  SpeedUp = 1,
  CoolTimeRecharge = 2,
  UnlimitBullet = 3,
  Invincibility = 4,
  Heal = 5,
  Stealth = 6,
  Grenade = 7,
  Resurrection = 8,
  Vampiric = 9,
  None = 10,
};

// The enumerator's name as declared (stored preference keys are built from it); a value outside the
// enumeration gives its decimal number.
inline std::string ToString(PublicSkillType type) {
  switch (type) {
    case PublicSkillType::AttackUp:
      return "AttackUp";
    case PublicSkillType::SpeedUp:
      return "SpeedUp";
    case PublicSkillType::CoolTimeRecharge:
      return "CoolTimeRecharge";
    case PublicSkillType::UnlimitBullet:
      return "UnlimitBullet";
    case PublicSkillType::Invincibility:
      return "Invincibility";
    case PublicSkillType::Heal:
      return "Heal";
    case PublicSkillType::Stealth:
      return "Stealth";
    case PublicSkillType::Grenade:
      return "Grenade";
    case PublicSkillType::Resurrection:
      return "Resurrection";
    case PublicSkillType::Vampiric:
      return "Vampiric";
    case PublicSkillType::None:
      return "None";
  }
  return std::to_string(static_cast<int>(type));
}
