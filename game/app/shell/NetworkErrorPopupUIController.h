#pragma once

#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Vector3.h"
#include "game/app/shell/Action.h"
#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/PanelController.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

// The scene's network-error dialog: a reconnect button and, in the two-button form, a close
// button. Each showing spends one unit of GameData::_networkErrorRetryCount; once it is spent the
// dialog stays closed and the message popup leads back to the title scene instead. The reconnect
// button takes taps 3 s after the dialog opens. The back key leaves the dialog open.
class NetworkErrorPopupUIController : public PanelController {
 public:
  static constexpr float kRetryButtonDelay = 3.0f;  // seconds before the reconnect button takes taps
  static constexpr int kRetryBudget = 3;

  struct Parts {
    engine::Text* titleText = nullptr;
    engine::Text* scriptText = nullptr;
    engine::Button* retryButton = nullptr;   // label on its child "Text"
    engine::Button* cancelButton = nullptr;  // label on its child "Text"
    engine::RectTransform* singleButtonAnchor = nullptr;
  };

  static inline engine::WorldLocal<NetworkErrorPopupUIController*> _instance = nullptr;

  explicit NetworkErrorPopupUIController(const Parts& parts);

  void SetOnPopupUI(const std::string& title, const std::string& script, const std::string& okButtonString,
                    Action okButtonEvent);
  void SetOnPopupUI(const std::string& title, const std::string& script, const std::string& okButtonString,
                    const std::string& cancelButtonString, Action okButtonEvent, Action cancelButtonEvent);
  void SetOnPopupWithLocal(const std::string& titleKey, const std::string& scriptKey,
                           const std::string& okButtonKey, Action okButtonEvent);
  void SetOnPopupWithLocal(const std::string& titleKey, const std::string& scriptKey,
                           const std::string& okButtonKey, const std::string& cancelButtonKey,
                           Action okButtonEvent, Action cancelButtonEvent);

  void RetryButtonInteractable();
  void CloseUI();
  void BackButtonEvent();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct CloseButton {
    std::string label;
    Action event;
  };
  // Spends a unit of the budget, then shows the dialog, or the retry-limit message when none was left.
  void Show(const std::string& title, const std::string& script, const std::string& okButtonString,
            Action okButtonEvent, std::optional<CloseButton> closeButton);
  static void ShowRetryLimitMessage();
  void OnRetryButton();
  void OnCancelButton();
  AndroidBackButtonManager::VoidCallback BackCallback();

  engine::Handle<engine::Text> _titleText;
  engine::Handle<engine::Text> _scriptText;
  engine::Handle<engine::Button> _retryButton;
  engine::Handle<engine::Button> _cancelButton;
  engine::Handle<engine::RectTransform> _singleButtonAnchor;
  engine::Vector2 _retryButtonPos;
  engine::Vector2 _singleButtonPos;
  Action _retryButtonEvent;
  Action _cancelButtonEvent;
};
