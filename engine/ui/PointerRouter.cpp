/*
 * Keeps a record for each pointer that is down and turns its moves and release into handler calls.
 * Down and Move work on a local copy and write it back through Store, because a handler may call
 * the router and change the map under them. CancelAll raises the generation, which makes a Down or
 * Move still in progress drop its copy.
 */
#include "engine/ui/PointerRouter.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

GameObject* PointerRouter::PressedObject(int pointerId) const {
  auto found = _pointers.find(pointerId);
  return found == _pointers.end() ? nullptr : found->second.data.pointerPress.Get();
}

GameObject* PointerRouter::DraggedObject(int pointerId) const {
  auto found = _pointers.find(pointerId);
  return found == _pointers.end() ? nullptr : found->second.data.pointerDrag.Get();
}

void PointerRouter::Store(int pointerId, const Pointer& pointer, uint64_t generation) {
  if (generation == _generation) _pointers[pointerId] = pointer;
}

void PointerRouter::Down(int pointerId, const Vector2& screenPosition) {
  if (_pointers.contains(pointerId)) {
    Log::Warning("ui",
                 "pointer " + std::to_string(pointerId) + " went down twice; the first press is released");
    Release(pointerId, false);
  }
  Pointer pointer;
  PointerEventData& data = pointer.data;
  data.pointerId = pointerId;
  data.position = data.pressPosition = screenPosition;

  std::vector<UiRaycastHit> hits = UiRaycaster::RaycastAll(_world, screenPosition);
  GameObject* hit = hits.empty() ? nullptr : &hits.front().graphic->GetGameObject();
  data.hitObject = hit;
  data.pressEventCamera = hits.empty() ? nullptr : hits.front().eventCamera;
  GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  data.pointerPress = press;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);

  uint64_t generation = _generation;
  // Stored before the handler runs, so that PressedObject or CancelAll called from it already sees
  // this pointer; the second Store keeps what the handler changed in the data.
  Store(pointerId, pointer, generation);
  ExecuteEvents::Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  Store(pointerId, pointer, generation);
}

void PointerRouter::Move(int pointerId, const Vector2& screenPosition) {
  auto found = _pointers.find(pointerId);
  if (found == _pointers.end()) return;
  Pointer pointer = found->second;
  PointerEventData& data = pointer.data;
  data.delta = screenPosition - data.position;
  data.position = screenPosition;
  data.hitObject = UiRaycaster::Topmost(_world, screenPosition);
  uint64_t generation = _generation;

  GameObject* drag = data.pointerDrag.Get();
  // Squares are compared, so no root is needed: at a threshold of 10, a move of (6, 8) gives 36 +
  // 64 = 100 and starts the drag.
  if (drag && !data.dragging &&
      (screenPosition - data.pressPosition).SqrMagnitude() >= _dragThreshold * _dragThreshold) {
    data.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    GameObject* press = data.pointerPress.Get();
    // A drag object that also took the press keeps it and can still be clicked on release.
    // Otherwise the press ends here, and clearing it stops Release from sending that object a
    // second pointer-up.
    if (press && press != drag) {
      ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      pointer.eligibleForClick = false;
      data.pointerPress = nullptr;
    }
  }
  if (data.dragging) {
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
  }
  Store(pointerId, pointer, generation);
}

void PointerRouter::Up(int pointerId, const Vector2& screenPosition) {
  auto found = _pointers.find(pointerId);
  if (found == _pointers.end()) return;
  // Delta needs the old position, so it comes first; both go into the map because Release reads
  // them from there.
  found->second.data.delta = screenPosition - found->second.data.position;
  found->second.data.position = screenPosition;
  Release(pointerId, true);
}

void PointerRouter::Cancel(int pointerId) {
  if (_pointers.contains(pointerId)) Release(pointerId, false);
}

void PointerRouter::CancelAll() {
  // The ids are copied first, since each Cancel erases from the map; an id that a handler has
  // already released is skipped.
  std::vector<int> ids;
  for (const auto& [id, pointer] : _pointers) ids.push_back(id);
  for (int id : ids) Cancel(id);
  ++_generation;
}

void PointerRouter::Release(int pointerId, bool click) {
  // The id must be in the map; Down, Up and Cancel check this before the call.
  auto found = _pointers.find(pointerId);
  Pointer pointer = found->second;
  // Erased before the handlers run, so a Cancel of the same id from one of them finds nothing and
  // sends no second pointer-up.
  _pointers.erase(found);
  PointerEventData& data = pointer.data;
  data.hitObject = UiRaycaster::Topmost(_world, data.position);

  GameObject* press = data.pointerPress.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Looked up after the pointer-up handlers, which may have destroyed the object under the
  // pointer.
  GameObject* clickUnder = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.hitObject.Get());
  if (click && pointer.eligibleForClick && press && press == clickUnder && data.pointerPress.IsAlive()) {
    ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                 [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                            [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
}

}  // namespace engine
