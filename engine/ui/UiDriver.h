#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

// Drives the user interface by object path ("Canvas/Panel/Button") the way a finger does: it
// injects pointer events at the element's centre into the UiEventSystem, so they are routed in
// the next input phase like any touch (an element covered by another one does not get them).
// Tests and tools use it.
class UiDriver {
 public:
  static constexpr int kDefaultPointer = 100;

  // A root object by name, then children by name; the first root that has the whole path wins.
  // Null when none has it.
  static GameObject* FindByPath(std::string_view path);
  // The centre of the element's rectangle on the screen; nullopt without a rectangle or canvas.
  static std::optional<Vector2> ScreenCenter(const GameObject& element);

  // Press and release at the element's centre. False (with a warning) when the path names no
  // element on a canvas, or when another element covers its centre (the events are still
  // injected, as a finger would be).
  bool Tap(std::string_view path, int pointerId = kDefaultPointer);
  bool Press(std::string_view path, int pointerId = kDefaultPointer);
  void MoveTo(const Vector2& screenPosition, int pointerId = kDefaultPointer);
  // Releases where the pointer last was.
  void Release(int pointerId = kDefaultPointer);
  // Focuses the input field at path as a tap would, types the text and presses return. False
  // (with a warning) when the path names no input field or it is not interactable.
  bool TypeText(std::string_view path, std::string text);

 private:
  struct Target {
    Vector2 center;
    bool reachable;  // the topmost touchable object at the centre is the element or inside it
  };
  static std::optional<Target> Locate(std::string_view path);

  std::map<int, Vector2> _positions;
};

}  // namespace engine
