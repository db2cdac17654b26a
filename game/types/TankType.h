#pragma once

#include <string>

// Tank kinds (`TankController.TankType`). On the wire a tank is its value plus one; the lobby offers
// Destroyer to Hammer.
enum class TankType : int {
  Destroyer = 0,
  Mammoth = 1,
  Gatling = 2,
  Missile = 3,
  Tesla = 4,
  Hammer = 5,
  Hook = 6,
  Observer = 7,  // spectator tank of observer mode
  None = 8,      // a fresh tank before its template sets the kind
};

// The enumerator's name as declared (stored preference keys are built from it); a value outside the
// enumeration gives its decimal number.
inline std::string ToString(TankType type) {
  switch (type) {
    case TankType::Destroyer:
      return "Destroyer";
    case TankType::Mammoth:
      return "Mammoth";
    case TankType::Gatling:
      return "Gatling";
    case TankType::Missile:
      return "Missile";
    case TankType::Tesla:
      return "Tesla";
    case TankType::Hammer:
      return "Hammer";
    case TankType::Hook:
      return "Hook";
    case TankType::Observer:
      return "Observer";
    case TankType::None:
      return "None";
  }
  return std::to_string(static_cast<int>(type));
}
