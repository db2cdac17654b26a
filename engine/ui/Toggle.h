#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off switch; a tap flips it. The check mark graphic is fully opaque while on and fully
// transparent while off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return _isOn; }
  // Tells the listeners when the value changes.
  void SetIsOn(bool isOn);
  void SetIsOnWithoutNotify(bool isOn);
  UiEvent<bool>& OnValueChanged() { return _onValueChanged; }
  void SetCheckMark(Graphic* graphic);

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void ShowCheckMark();

  bool _isOn = false;
  Handle<Graphic> _checkMark;
  UiEvent<bool> _onValueChanged;
};

}  // namespace engine
