#pragma once

namespace engine {
class GameObject;
}
class UpdateInfoUIController;

// The patch-note panel "UpdateInfoUI" under a canvas element: "CloseButton" and the scroll view
// "ScrollView" whose "Content" holds "PathNoteText".
class UpdateInfoUIBuilder {
 public:
  static UpdateInfoUIController* Build(engine::GameObject* parent);
};
