#pragma once

namespace engine {
class TemplateRegistry;
}

// Every object template the game creates by path ("Prefabs/..."), registered with a world's
// template registry: networked creation by path then makes the same object on every client.
// Each group of templates has its own registering class; this one calls them all.
class GameTemplates {
 public:
  static void Register(engine::TemplateRegistry& templates);
};
