/*
 * Decides whether a widget may act and which graphic shows its state, working both out afresh on
 * every call.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

Graphic* Selectable::GetTargetGraphic() const {
  return _targetGraphic ? _targetGraphic.Get() : GetComponent<Graphic>();
}

}  // namespace engine
