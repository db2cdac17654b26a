#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Runs its click listeners when a pointer goes down and up on it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<>& OnClick() { return _onClick; }

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  UiEvent<> _onClick;
};

}  // namespace engine
