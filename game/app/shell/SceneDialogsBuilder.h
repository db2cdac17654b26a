#pragma once

namespace engine {
class GameObject;
}

// The message popup, the network-error dialog and the loading overlay that every scene talking to
// the server holds, on their own canvas "DialogCanvas" above the scene's screens. Bottom to top:
// "LoadingUI", "NetworkErrorPopupUI", "PopupUI" (a popup shows over a loading overlay left on).
class SceneDialogsBuilder {
 public:
  static constexpr int kSortingOrder = 100;

  // Returns the canvas object.
  static engine::GameObject* Build();
};
