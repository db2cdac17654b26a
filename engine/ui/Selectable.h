#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the widgets a finger operates (buttons, toggles, input fields). A widget acts only
// while it is interactable and every canvas group above it allows interaction.
class Selectable : public Component {
 public:
  bool GetInteractable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Own flag, canvas groups, and enabled on an active object.
  bool IsInteractable() const;

  // The graphic that shows the widget's state: the one on the same object unless set.
  Graphic* GetTargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

 private:
  bool _interactable = true;
  Handle<Graphic> _targetGraphic;
};

}  // namespace engine
