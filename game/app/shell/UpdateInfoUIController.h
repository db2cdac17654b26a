#pragma once

#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/PanelController.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

// The lobby's patch-note panel: the latest patch note in a scroll view whose content is sized to
// the text, so a note of any length scrolls completely.
class UpdateInfoUIController : public PanelController {
 public:
  static constexpr float kContentMargin = 60.0f;  // canvas units below the text

  struct Parts {
    engine::Button* closeButton = nullptr;
    engine::ScrollRect* scrollRect = nullptr;  // its content holds the text
    engine::Text* pathNoteText = nullptr;
  };

  static inline engine::WorldLocal<UpdateInfoUIController*> _instance = nullptr;

  explicit UpdateInfoUIController(const Parts& parts);

  void SetOnUI();
  void CloseUI();
  void BackButtonEvent() { CloseUI(); }

 protected:
  void Awake() override { _instance = this; }
  void Start() override;
  void OnDestroy() override;

 private:
  AndroidBackButtonManager::VoidCallback BackCallback();

  engine::Handle<engine::Button> _closeButton;
  engine::Handle<engine::ScrollRect> _scrollRect;
  engine::Handle<engine::Text> _pathNoteText;
};
