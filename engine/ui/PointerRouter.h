#pragma once

#include <map>

#include "engine/math/Vector3.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class World;

// Routes the pointers of one world to user-interface handlers, each pointer id on its own.
//   Down: the topmost touchable object under the point (UiRaycaster) is hit; its nearest
//     object (itself or a parent) with a pointer-down handler takes the press, or else the
//     nearest with a click handler. The nearest with a drag handler is remembered.
//   Move: once the pointer has moved the drag threshold from where it went down, the drag
//     object gets begin-drag and then a drag per move; if it is not the pressed object, the
//     pressed object gets its pointer-up then and loses the click.
//   Up: the pressed object gets pointer-up, then a click when the nearest click handler of
//     the object under the release point is the pressed object; a drag gets its end-drag.
// Handlers may destroy objects; every target is checked alive before each call.
class PointerRouter {
 public:
  explicit PointerRouter(World& world) : _world(world) {}

  void Down(int pointerId, const Vector2& screenPosition);
  void Move(int pointerId, const Vector2& screenPosition);
  void Up(int pointerId, const Vector2& screenPosition);
  // Ends a pointer without a click (the touch was taken away).
  void Cancel(int pointerId);
  void CancelAll();

  // Screen pixels; 10 unless set.
  float GetDragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels > 0 ? pixels : 0; }

  bool IsPointerDown(int pointerId) const { return _pointers.contains(pointerId); }
  // The object that took the pointer's press; null when the pointer is up or pressed nothing.
  GameObject* PressedObject(int pointerId) const;
  GameObject* DraggedObject(int pointerId) const;

 private:
  struct Pointer {
    PointerEventData data;
    bool eligibleForClick = true;
  };

  void Release(int pointerId, bool click);
  // Writes the pointer back unless the routing was reset while its handlers ran.
  void Store(int pointerId, const Pointer& pointer, uint64_t generation);

  World& _world;
  std::map<int, Pointer> _pointers;
  float _dragThreshold = 10.0f;
  uint64_t _generation = 0;
};

}  // namespace engine
