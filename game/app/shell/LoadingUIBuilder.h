#pragma once

namespace engine {
class GameObject;
}
class LoadingUIController;

// The loading overlay "LoadingUI" under a canvas element: a full-screen cover with "LoadingText".
class LoadingUIBuilder {
 public:
  static LoadingUIController* Build(engine::GameObject* parent);
};
