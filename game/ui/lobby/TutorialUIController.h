#pragma once

#include "engine/core/Component.h"
#include "engine/core/WorldLocal.h"

// The lobby tutorial overlay, so far only its close: the lessons and their phases join it with the
// lobby. Closing parks and hides the overlay and, for a player who still holds the free nickname
// change, opens the nickname dialog.
class TutorialUIController : public engine::Component {
 public:
  static inline engine::WorldLocal<TutorialUIController*> _instance = nullptr;

  void CloseUI();

 protected:
  void Awake() override { _instance = this; }
  void OnDestroy() override;
};
