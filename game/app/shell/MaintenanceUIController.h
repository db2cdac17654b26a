#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/PanelController.h"
#include "game/data/DateTime.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The lobby's maintenance notice: how long remains until the planned maintenance, as hours,
// minutes and seconds (the days are not shown), fixed when the notice opens.
class MaintenanceUIController : public PanelController {
 public:
  struct Parts {
    engine::Button* okButton = nullptr;
    engine::Text* scriptText = nullptr;  // carries a TextLocalizationController
  };

  static inline engine::WorldLocal<MaintenanceUIController*> _instance = nullptr;

  explicit MaintenanceUIController(const Parts& parts);

  void SetOnUI(const DateTime& maintenanceTime);
  void CloseUI();
  void BackButtonEvent();

  // "hh:mm:ss" of the span's hours, minutes and seconds parts; a span of 0 or less gives "00:00:00".
  static std::string TimeLeftText(DateTime::Duration span);

 protected:
  void Awake() override { _instance = this; }
  void Start() override;
  void OnDestroy() override;

 private:
  AndroidBackButtonManager::VoidCallback BackCallback();

  engine::Handle<engine::Button> _okButton;
  engine::Handle<engine::Text> _scriptText;
};
