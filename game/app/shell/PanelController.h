#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// Base of every panel and popup: opens with the appear clip (and the popup sound when asked),
// closes with the disappear clip and hides itself 0.25 s later, parked at local (0, 5000, 0). An
// open during the close cancels the pending hide. The object may carry an Animation with the clips
// "Popup_Appear" and "Popup_Disappear".
class PanelController : public engine::Component {
 public:
  static constexpr float kCloseDelay = 0.25f;  // seconds from ClosePanel to the hide
  static constexpr engine::Vector3 kShownPosition{0, 0, 0};
  static constexpr engine::Vector3 kHiddenPosition{0, 5000, 0};

  void SetOnPanel(bool isPopupSound);
  void ClosePanel();
  // Active with no close pending.
  bool IsPanelShown() const;

  // "Sounds/SFX/ui_button" once, at volume 1 with the listener volume respected.
  static void PlayButtonSound();
  // The label on the button's child object "Text"; null when it has none.
  static engine::Text* ButtonLabel(engine::Button* button);

 protected:
  engine::Routine DelayDeactive();

  // Helpers for the elements a panel is given; a null element is skipped.
  static engine::Vector2 AnchoredPositionOf(const engine::Component* element);
  static void PlaceAt(engine::Component* element, const engine::Vector2& anchoredPosition);
  static void SetLabel(engine::Text* label, const std::string& text);
  static void SetShown(engine::Component* element, bool shown);

 private:
  void PlayClip(const char* clip);
  void Hide();

  bool _closing = false;
};
