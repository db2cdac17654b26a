#pragma once

#include <string_view>

namespace engine {
class TemplateRegistry;
}

// The five pickups as object templates. Each is a thrown body that lands on the floor without
// touching tanks or rays, and a trigger, tagged with its kind, that the tanks touch.
class PickUpTemplates {
 public:
  static constexpr std::string_view kCrown = "Prefabs/Item/Crown";
  static constexpr std::string_view kBigCrown = "Prefabs/Item/BigCrown";
  static constexpr std::string_view kMediKit = "Prefabs/Item/MediKit";
  static constexpr std::string_view kHealingOrb = "Prefabs/Item/HealingOrb";
  static constexpr std::string_view kGold = "Prefabs/Item/Gold";

  static void Register(engine::TemplateRegistry& templates);
};
