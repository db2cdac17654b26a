#pragma once

#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/app/shell/Action.h"
#include "game/app/shell/PanelController.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The consent panel of the title scene: the privacy policy and the terms of use, each ticked by its
// own button and readable through its own link. Once both ticks are on, the consent is stored, the
// panel closes and the start-up road goes on. Unlike other panels it does not close itself before
// its first frame (the scene places it out of sight), and the back key does nothing while it shows.
class TermUIController : public PanelController {
 public:
  struct Parts {
    engine::Button* policyAgreeButton = nullptr;
    engine::Button* termAgreeButton = nullptr;
    engine::Image* policyCheckImage = nullptr;  // the consent is given while the image is enabled
    engine::Image* termCheckImage = nullptr;
    engine::Button* policyLinkButton = nullptr;
    engine::Button* termLinkButton = nullptr;
  };

  static inline engine::WorldLocal<TermUIController*> _instance = nullptr;

  explicit TermUIController(const Parts& parts);

  // Opens the panel with the popup sound; `closeAction` runs once both ticks are given. No back-key
  // handler is pushed.
  void SetOnUI(Action closeAction);
  void CloseUI();
  void BackButtonEvent();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAgreeButton(engine::Image* checkImage);
  static void OpenPage(bool policy);

  engine::Handle<engine::Button> _policyAgreeButton;
  engine::Handle<engine::Button> _termAgreeButton;
  engine::Handle<engine::Image> _policyCheckImage;
  engine::Handle<engine::Image> _termCheckImage;
  engine::Handle<engine::Button> _policyLinkButton;
  engine::Handle<engine::Button> _termLinkButton;
  Action _closeAction;
  bool _agreed = false;  // the consent was given; ticking again inside the close changes nothing
};
