#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// Binds pointer events of its object to listeners (a touch area bound to a joystick's begin,
// drag and end handlers). It takes every pointer event, so it also makes its object the drag
// target of touches that start on or under it.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  UiEvent<PointerEventData&>& On(EventTriggerType type) { return _events[static_cast<size_t>(type)]; }

  void OnPointerDown(PointerEventData& data) override { On(EventTriggerType::PointerDown).Invoke(data); }
  void OnPointerUp(PointerEventData& data) override { On(EventTriggerType::PointerUp).Invoke(data); }
  void OnPointerClick(PointerEventData& data) override { On(EventTriggerType::PointerClick).Invoke(data); }
  void OnBeginDrag(PointerEventData& data) override { On(EventTriggerType::BeginDrag).Invoke(data); }
  void OnDrag(PointerEventData& data) override { On(EventTriggerType::Drag).Invoke(data); }
  void OnEndDrag(PointerEventData& data) override { On(EventTriggerType::EndDrag).Invoke(data); }

 private:
  std::array<UiEvent<PointerEventData&>, 6> _events;
};

}  // namespace engine
