#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"

namespace engine {
class GameObject;
}

// The battle scene's offer to move to another room. So far it only opens and closes; the move
// itself joins it with the lobby's result screens.
class TransferPopupUIController : public engine::Component {
 public:
  static inline engine::WorldLocal<TransferPopupUIController*> _instance = nullptr;

  // `popup`: the panel it opens, a child that starts hidden.
  explicit TransferPopupUIController(engine::GameObject* popup) : _popup(popup) {}

  bool GetIsActive() const;
  // Opens the popup (with its sound) and keeps it open against the back key.
  void SetOnUI();
  void CloseUI();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::GameObject> _popup;
};
