#pragma once

namespace engine {
class TemplateRegistry;
}

// "Prefabs/Player": the networked player character; its view streams the character's state.
class PlayerTemplates {
 public:
  static constexpr const char* kPlayer = "Prefabs/Player";

  static void Register(engine::TemplateRegistry& templates);
};
