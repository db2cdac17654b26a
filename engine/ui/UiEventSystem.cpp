/*
 * Collects pointer events from touches and from callers, and routes them in batches during the
 * input phase. Awake registers a touch listener, which feeds the queue, and a frame hook, which
 * runs ProcessQueued to hand each event to the PointerRouter. Disabling empties the queue and
 * cancels what the router holds. Destruction removes both registrations, so anything registered in
 * Awake needs its counterpart there.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/input/Input.h"

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiEventSystem& UiEventSystem::Instance() {
  World& world = World::Current();
  // The lookup is repeated on every call, so the result follows the current world instead of
  // staying with an earlier one.
  if (auto* existing = world.FindObjectOfType<UiEventSystem>()) return *existing;
  GameObject* object = world.CreateGameObject("EventSystem");
  world.DontDestroyOnLoad(object);
  return *object->AddComponent<UiEventSystem>();
}

PointerRouter& UiEventSystem::Router() {
  // Made on demand, so OnDisable can cancel pointers even if no event was ever routed.
  if (!_router) _router = std::make_unique<PointerRouter>(GetWorld());
  return *_router;
}

void UiEventSystem::Awake() {
  // The callbacks hold a handle instead of a raw pointer, so one that runs after the component is
  // gone does nothing.
  Handle<UiEventSystem> self(this);
  // Fingers arrive through the input service; its input-phase hook is made first, so the
  // touches of a frame are routed in that same frame.
  _touchListener = GetWorld().Service<Input>().AddTouchListener([self](const Touch& touch) {
    if (UiEventSystem* system = self.Get()) system->OnTouch(touch);
  });
  _hook = GetWorld().AddFrameHook(FramePhase::Input, [self] {
    if (UiEventSystem* system = self.Get(); system && system->IsActiveAndEnabled()) system->ProcessQueued();
  });
}

void UiEventSystem::OnDisable() {
  _queue.clear();
  Router().CancelAll();
}

void UiEventSystem::OnDestroy() {
  GetWorld().RemoveFrameHook(_hook);
  GetWorld().Service<Input>().RemoveTouchListener(_touchListener);
}

void UiEventSystem::OnTouch(const Touch& touch) {
  switch (touch.phase) {
    case TouchPhase::Began:
      InjectPointerDown(touch.fingerId, touch.position);
      break;
    case TouchPhase::Moved:
      InjectPointerMove(touch.fingerId, touch.position);
      break;
    case TouchPhase::Ended:
      InjectPointerUp(touch.fingerId, touch.position);
      break;
  }
}

void UiEventSystem::Queue(Kind kind, int pointerId, const Vector2& position) {
  if (!IsActiveAndEnabled()) return;
  _queue.push_back({kind, pointerId, position});
}

void UiEventSystem::InjectPointerDown(int pointerId, const Vector2& p) {
  Queue(Kind::Down, pointerId, p);
}
void UiEventSystem::InjectPointerMove(int pointerId, const Vector2& p) {
  Queue(Kind::Move, pointerId, p);
}
void UiEventSystem::InjectPointerUp(int pointerId, const Vector2& p) {
  Queue(Kind::Up, pointerId, p);
}
void UiEventSystem::InjectPointerCancel(int pointerId) {
  Queue(Kind::Cancel, pointerId, {});
}

void UiEventSystem::ProcessQueued() {
  // Cameras and the screen may have changed since the canvases were last laid out.
  Canvas::ForceUpdateCanvases();
  if (_queue.empty()) return;
  // The batch is moved out before routing. Handlers that inject events then append to the emptied
  // queue, which leaves this loop's iterators valid.
  std::vector<Event> events = std::move(_queue);
  _queue.clear();
  Handle<UiEventSystem> self(this);
  for (const Event& e : events) {
    // A handler may destroy or disable this component, which drops the rest of the batch. The
    // handle is tested first because no member may be touched once the object is gone.
    if (!self.IsAlive() || !IsActiveAndEnabled()) return;
    switch (e.kind) {
      case Kind::Down:
        Router().Down(e.pointerId, e.position);
        break;
      case Kind::Move:
        Router().Move(e.pointerId, e.position);
        break;
      case Kind::Up:
        Router().Up(e.pointerId, e.position);
        break;
      case Kind::Cancel:
        Router().Cancel(e.pointerId);
        break;
    }
  }
}

}  // namespace engine
