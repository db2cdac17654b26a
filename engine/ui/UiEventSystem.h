#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerRouter.h"

namespace engine {

// The way into the user interface for pointers. engine/input (fingers, the mouse) and the test
// driver inject pointer events here; in the input phase of every frame the canvases are laid
// out for the current screen and cameras and the events are routed, in the order injected, by
// the PointerRouter. One lives on a persistent object "EventSystem" made on
// first use. While it is disabled, injected events are dropped and held pointers cancelled.
class UiEventSystem : public Component {
 public:
  // The event system of the current world, made (persistent) on first use.
  static UiEventSystem& Instance();

  // Screen pixels, origin at the bottom left.
  void InjectPointerDown(int pointerId, const Vector2& screenPosition);
  void InjectPointerMove(int pointerId, const Vector2& screenPosition);
  void InjectPointerUp(int pointerId, const Vector2& screenPosition);
  void InjectPointerCancel(int pointerId);

  // Lays out the canvases and routes what was injected so far. The input phase does this every
  // frame; an input module whose own input-phase hook runs later may call it after injecting.
  // Events injected by the handlers wait for the next call.
  void ProcessQueued();
  size_t QueuedCount() const { return _queue.size(); }

  PointerRouter& Router();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class Kind { Down, Move, Up, Cancel };
  struct Event {
    Kind kind;
    int pointerId;
    Vector2 position;
  };
  void Queue(Kind kind, int pointerId, const Vector2& position);
  void OnTouch(const Touch& touch);

  std::unique_ptr<PointerRouter> _router;
  std::vector<Event> _queue;
  int _hook = 0;
  int _touchListener = 0;
};

}  // namespace engine
