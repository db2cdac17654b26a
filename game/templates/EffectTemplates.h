#pragma once

#include <string>
#include <string_view>

namespace engine {
class TemplateRegistry;
}
class EffectManager;

// The battle effects as object templates ("Prefabs/Effect/..."), one per field of the effect
// registry, and the scene object of the registry that names them. Each effect is an object with a
// particle system and a renderer (the ground circles: a renderer on their first child), some with a
// sound source; headless, their state is what tests read.
class EffectTemplates {
 public:
  static constexpr std::string_view kPathPrefix = "Prefabs/Effect/";

  static void Register(engine::TemplateRegistry& templates);
  // The template of a registry field: "_moveEffectPrefab" -> "Prefabs/Effect/MoveEffect".
  static std::string PathOf(std::string_view fieldName);
  // The scene object "EffectManager" with every template field set, in the current world.
  static EffectManager* CreateEffectManager();
};
