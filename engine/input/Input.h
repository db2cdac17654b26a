#pragma once

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // screen pixels, origin bottom left
  TouchPhase phase = TouchPhase::Began;
};

// Keys, the back key and touches, as of the current frame. Events injected (by a platform
// backend, a tool or a test) apply at the input phase of the next frame: a key pressed then
// reads down for exactly that frame and held until released.
class Input : public WorldService {
 public:
  explicit Input(World& world);
  ~Input() override;

  static Input& Current() { return World::Current().Service<Input>(); }

  bool GetKey(KeyCode key) const { return _held.count(key) > 0; }
  bool GetKeyDown(KeyCode key) const { return _down.count(key) > 0; }
  bool GetKeyUp(KeyCode key) const { return _up.count(key) > 0; }
  // The phone's back key (Escape on a keyboard) went down this frame.
  bool BackKeyDown() const { return GetKeyDown(KeyCode::Escape); }
  const std::vector<Touch>& Touches() const { return _touches; }

  // Injection.
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Down and up in one go: reads down in the next frame, up in the one after.
  void TapKey(KeyCode key);
  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId, Vector2 position);

  // Listeners of touch events, called at the input phase in order of arrival
  // (the UI event system routes them to elements).
  using TouchListener = std::function<void(const Touch&)>;
  int AddTouchListener(TouchListener listener);
  void RemoveTouchListener(int id);

 private:
  struct Pending {
    enum class Kind { KeyDown, KeyUp, Touch } kind;
    KeyCode key = KeyCode::None;
    Touch touch;
  };
  void Apply();

  World& _world;
  int _hook;
  std::vector<Pending> _pending;
  std::set<KeyCode> _held, _down, _up;
  std::vector<Touch> _touches;
  std::map<int, TouchListener> _listeners;
  int _nextListener = 1;
};

}  // namespace engine
