/*
 * Queues injected key and touch events and applies them once a frame from a hook on the world's
 * Input phase. The injection methods append to one queue; Apply takes it in order, updates the key
 * sets and the touch list, and passes touches to the listeners. What the getters read changes only
 * in Apply.
 */
#include "engine/input/Input.h"

namespace engine {

Input::Input(World& world) : _world(world) {
  _hook = world.AddFrameHook(FramePhase::Input, [this] { Apply(); });
}

Input::~Input() {
  _world.RemoveFrameHook(_hook);
}

void Input::PressKey(KeyCode key) {
  _pending.push_back({Pending::Kind::KeyDown, key, {}});
}

void Input::ReleaseKey(KeyCode key) {
  _pending.push_back({Pending::Kind::KeyUp, key, {}});
}

void Input::TapKey(KeyCode key) {
  PressKey(key);
  ReleaseKey(key);
}

void Input::TouchDown(int fingerId, Vector2 position) {
  _pending.push_back({Pending::Kind::Touch, KeyCode::None, {fingerId, position, TouchPhase::Began}});
}

void Input::TouchMove(int fingerId, Vector2 position) {
  _pending.push_back({Pending::Kind::Touch, KeyCode::None, {fingerId, position, TouchPhase::Moved}});
}

void Input::TouchUp(int fingerId, Vector2 position) {
  _pending.push_back({Pending::Kind::Touch, KeyCode::None, {fingerId, position, TouchPhase::Ended}});
}

int Input::AddTouchListener(TouchListener listener) {
  int id = _nextListener++;
  _listeners.emplace(id, std::move(listener));
  return id;
}

void Input::RemoveTouchListener(int id) {
  _listeners.erase(id);
}

void Input::Apply() {
  _down.clear();
  _up.clear();
  // An ended touch stays listed for one frame and is dropped here at the next input phase.
  std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  std::vector<Pending> pending;
  // A key released in the same batch it was pressed in stays down for this frame; the
  // release and everything after it wait for the next frame, so order is kept.
  bool deferring = false;
  for (Pending& event : _pending) {
    deferring = deferring || (event.kind == Pending::Kind::KeyUp && _down.count(event.key) > 0);
    if (deferring) {
      pending.push_back(event);
      continue;
    }
    switch (event.kind) {
      case Pending::Kind::KeyDown:
        // Pressing a key that is already held does not make it read down again.
        if (_held.insert(event.key).second) _down.insert(event.key);
        break;
      case Pending::Kind::KeyUp:
        if (_held.erase(event.key) > 0) _up.insert(event.key);
        break;
      case Pending::Kind::Touch: {
        // Keeps one entry per finger: a finger that goes down and up in one batch is listed only
        // as Ended, though listeners get both events.
        std::erase_if(_touches, [&](const Touch& t) { return t.fingerId == event.touch.fingerId; });
        _touches.push_back(event.touch);
        // Iterates over a copy, so a listener can add or remove listeners; one removed meanwhile
        // still gets this event.
        auto listeners = _listeners;
        for (auto& [id, listener] : listeners) listener(event.touch);
        break;
      }
    }
  }
  _pending = std::move(pending);
}

}  // namespace engine
