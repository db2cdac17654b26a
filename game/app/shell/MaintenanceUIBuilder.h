#pragma once

namespace engine {
class GameObject;
}
class MaintenanceUIController;

// The maintenance notice "MaintenanceUI" under a canvas element: "TitleText", "ScriptText" (keyed
// "Pop_Inform_Text") and "OkButton".
class MaintenanceUIBuilder {
 public:
  static MaintenanceUIController* Build(engine::GameObject* parent);
};
