#pragma once

namespace engine {
class GameObject;
}
class NetworkErrorPopupUIController;

// The network-error dialog "NetworkErrorPopupUI" under a canvas element: "TitleText",
// "ScriptText", "RetryButton" and "CancelButton" (labels on their child "Text") and
// "SingleButtonAnchor".
class NetworkErrorPopupUIBuilder {
 public:
  static NetworkErrorPopupUIController* Build(engine::GameObject* parent);
};
