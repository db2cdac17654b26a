#pragma once

namespace engine {
class TemplateRegistry;
}

// The overhead labels of tanks: the own tank's (with the bullet gauge) and the others'.
class HudTemplates {
 public:
  static constexpr int kBulletSegments = 10;

  static void Register(engine::TemplateRegistry& templates);
};
