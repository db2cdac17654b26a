/*
 * Holds an on/off state, mirrors it in the check mark's alpha and then tells the listeners.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
  // An unchanged value stops here, so a listener may write it back without looping.
  if (isOn == _isOn) return;
  SetIsOnWithoutNotify(isOn);
  _onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
  _isOn = isOn;
  ShowCheckMark();
}

void Toggle::SetCheckMark(Graphic* graphic) {
  _checkMark = graphic;
  ShowCheckMark();
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::ShowCheckMark() {
  if (Graphic* mark = _checkMark.Get()) mark->SetAlpha(_isOn ? 1.0f : 0.0f);
}

}  // namespace engine
