/*
 * Invokes the click listeners on a pointer click while interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
  if (IsInteractable()) _onClick.Invoke();
}

}  // namespace engine
