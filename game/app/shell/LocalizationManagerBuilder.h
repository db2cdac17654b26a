#pragma once

namespace engine {
class GameObject;
}
class LocalizationManager;

// The title scene's "LocalizationManager" with the languages that content/Language has tables for:
// Korean ("kr") and English ("en").
class LocalizationManagerBuilder {
 public:
  static LocalizationManager* Build();
};
