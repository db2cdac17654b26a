#pragma once

namespace engine {
class GameObject;
}
class PopupUIController;

// The message popup "PopupUI" under a canvas element: "TitleText", "ScriptText", "OkButton",
// "CancelButton" and "CloseButton" (labels on their child "Text") and "SingleButtonAnchor".
class PopupUIBuilder {
 public:
  static PopupUIController* Build(engine::GameObject* parent);
};
