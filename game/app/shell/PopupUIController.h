#pragma once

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

// The scene's message popup with one or two buttons, fed with texts or with text keys. Each
// opening replaces the texts, labels and actions of the one before.
class PopupUIController : public PanelController {
 public:
  // What the back key does while the popup is shown; every opening starts at Close.
  enum class BackKeyMode {
    Close,  // closes it, no action runs
    Stay,   // leaves it open on top (a message whose only way on is its button)
    Ok,     // closes it and runs the OK action
  };

  // The elements placed in the scene; each button's label is the text on its child "Text".
  struct Parts {
    engine::Text* titleText = nullptr;
    engine::Text* scriptText = nullptr;
    engine::Button* okButton = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::RectTransform* singleButtonAnchor = nullptr;
  };

  static inline engine::WorldLocal<PopupUIController*> _instance = nullptr;

  explicit PopupUIController(const Parts& parts);

  void SetOnPopupUI(const std::string& title, const std::string& script, const std::string& okButtonString,
                    Action okButtonEvent);
  void SetOnPopupUI(const std::string& title, const std::string& script, const std::string& okButtonString,
                    const std::string& cancelButtonString, Action okButtonEvent, Action cancelButtonEvent);
  // The keyed forms: each key is looked up (title, body, OK, cancel); a missing one gives "".
  void SetOnPopupWithLocal(const std::string& titleKey, const std::string& scriptKey,
                           const std::string& okButtonKey, Action okButtonEvent);
  void SetOnPopupWithLocal(const std::string& titleKey, const std::string& scriptKey,
                           const std::string& okButtonKey, const std::string& cancelButtonKey,
                           Action okButtonEvent, Action cancelButtonEvent);
  // Call after opening.
  void SetBackKeyMode(BackKeyMode mode) { _backKeyMode = mode; }

  void CloseUI();
  void BackButtonEvent();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Open(const std::string& title, const std::string& script, const std::string& okButtonString,
            Action okButtonEvent);
  void OnOkButton();
  void OnCancelButton();
  void OnCloseButton();
  AndroidBackButtonManager::VoidCallback BackCallback();

  engine::Handle<engine::Text> _titleText;
  engine::Handle<engine::Text> _scriptText;
  engine::Handle<engine::Button> _okButton;
  engine::Handle<engine::Button> _cancelButton;
  engine::Handle<engine::Button> _closeButton;
  engine::Handle<engine::RectTransform> _singleButtonAnchor;
  engine::Vector2 _okButtonPos;
  engine::Vector2 _singleButtonPos;
  Action _okButtonEvent;
  Action _cancelButtonEvent;
  BackKeyMode _backKeyMode = BackKeyMode::Close;
};
