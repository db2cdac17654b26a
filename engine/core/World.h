#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Handle.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/WorldLocal.h"

namespace engine {

class Component;
class GameObject;
class Object;

// Host-loop slots filled by services outside the core.
enum class FramePhase {
  Dispatch,    // room-service messages and finished HTTP requests
  Input,       // pointer, key and back-key events
  AfterFrame,  // after LateUpdate: tweens, outgoing state streams
};

// A per-world system outside the core (tweens, input, physics, UI events), made on first
// use with a World& constructor and destroyed with the world after its objects.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

// Steps the physics simulation and dispatches its contacts.
class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  virtual void Simulate(float step) = 0;
};

// Owns every object of a run and drives the frame. One frame, in order:
//   1. Dispatch hooks;
//   2. physics steps of 0.02 s as the scaled time needs: FixedUpdate, simulation and
//      contacts, then routines waiting for the physics step;
//   3. Input hooks;
//   4. Start for new components, then Update;
//   5. delayed calls, then routines that are due;
//   6. LateUpdate, then AfterFrame hooks;
//   7. deferred destruction, then a requested scene load.
class World {
 public:
  explicit World(RunMode mode = RunMode::Simulated);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code talks to: the newest one alive, or the one running a frame.
  static World& Current();
  static World* CurrentOrNull();
  // Makes this world current until the guard ends (tests that run several worlds).
  class CurrentScope {
   public:
    explicit CurrentScope(World& world);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    World* _previous;
  };

  GameObject* CreateGameObject(std::string name);
  // Deferred to the end of this frame, or of the frame the delay runs out in.
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  void RunFrame();
  // Runs until Application quit or the frame count (< 0: no limit); returns frames run.
  int64_t Run(int64_t maxFrames);

  // Grows whenever a transform of this world changes (physics re-reads poses only after a change).
  uint64_t TransformChanges() const { return _transformChanges; }
  void CountTransformChange() { ++_transformChanges; }

  const FrameTime& GetTime() const { return _time; }
  FrameTime& GetTime() { return _time; }
  RunMode GetRunMode() const { return _clock->Mode(); }
  RoutineScheduler& Routines() { return _routines; }
  DelayedCalls& Invocations() { return _delayedCalls; }
  SceneManager& Scenes() { return _scenes; }
  TemplateRegistry& Templates() { return _templates; }
  WorldLocalStore& Locals() { return _locals; }

  template <class T>
  T& Service();

  // A hook added by a hook first runs in the next phase; one removed is not run again.
  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);
  void SetPhysics(PhysicsStepper* physics) { _physics = physics; }
  void NotifyApplicationPause(bool paused);

  // Objects made inside a batch are awoken together when the outermost batch ends.
  void BeginCreationBatch() { ++_batchDepth; }
  void EndCreationBatch();

  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
  // Active, live objects only.
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  // fn(T&) for each of them in the same order, without making a list (objects and components added
  // meanwhile are visited too).
  template <class T, class Fn>
  void ForEachObjectOfType(Fn&& fn) const;
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  // Engine internals.
  void AttachComponent(GameObject& owner, std::unique_ptr<Component> component);
  void SetActive(GameObject& object, bool active);
  void SetComponentEnabled(Component& component, bool enabled);
  void OnParentChanged(GameObject& object);
  void DestroyAllForSceneLoad();

 private:
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> run;
  };

  void RunHooks(FramePhase phase);
  void RunPhysicsSteps();
  void RunPendingStarts();
  template <class Fn>
  void ForEachLive(Fn&& fn);
  void Awaken(Component& component);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void RefreshActivity(GameObject& object);
  void MarkDestroying(GameObject& object);
  void ProcessDestruction();
  void DestroyNow(GameObject& object);
  void DestroyChildrenNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  // Disable and destroy callbacks, routines and delayed calls ended, out of the callback order.
  void TearDown(Component& component);
  void RemoveFromOrder(Component& component);

  // First member: the world's statics outlive everything that may read them while torn down.
  WorldLocalStore _locals;
  FrameTime _time;
  std::unique_ptr<FrameClock> _clock;
  RoutineScheduler _routines{_time};
  DelayedCalls _delayedCalls{_time};
  SceneManager _scenes{*this};
  TemplateRegistry _templates{*this};
  PhysicsStepper* _physics = nullptr;
  std::vector<std::unique_ptr<Hook>> _hooks;  // a running hook stays where it is while others are added
  int _hookPhasesRunning = 0;                 // hooks removed meanwhile are only marked (id 0)
  int _nextHookId = 1;

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _ordered;                                  // by (execution order, sequence)
  std::vector<std::unique_ptr<std::vector<Component*>>> _snapshots;  // ForEachLive's copies, by depth
  size_t _snapshotDepth = 0;
  std::vector<Handle<Component>> _pendingStart;
  std::vector<Handle<Component>> _startRound;  // the pending starts being run
  std::vector<Handle<Component>> _pendingAwake;
  std::vector<Handle<Object>> _destroyQueue;
  struct TimedDestroy {
    Handle<GameObject> object;
    double due;
  };
  std::vector<TimedDestroy> _timedDestroys;
  uint64_t _nextSequence = 1;
  uint64_t _transformChanges = 0;
  int _batchDepth = 0;
  // Last member: services go before the hooks and clocks they use.
  std::map<std::type_index, std::unique_ptr<WorldService>> _services;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T& World::Service() {
  auto& slot = _services[std::type_index(typeid(T))];
  if (!slot) slot = std::make_unique<T>(*this);
  return static_cast<T&>(*slot);
}

template <class T>
T* World::FindObjectOfType() const {
  for (const auto& object : _objects) {
    if (object->IsDestroying() || !object->ActiveInHierarchy()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
  std::vector<T*> out;
  ForEachObjectOfType<T>([&out](T& found) { out.push_back(&found); });
  return out;
}

template <class T, class Fn>
void World::ForEachObjectOfType(Fn&& fn) const {
  for (size_t i = 0; i < _objects.size(); ++i) {
    const GameObject& object = *_objects[i];
    if (object.IsDestroying() || !object.ActiveInHierarchy()) continue;
    const auto& components = object.Components();
    for (size_t c = 0; c < components.size(); ++c) {
      Component* component = components[c].get();
      if (component->IsDestroying()) continue;
      if (auto* match = dynamic_cast<T*>(component)) fn(*match);
    }
  }
}

// Shorthands on the current world.
inline void Destroy(GameObject* object, float delaySeconds = 0) {
  World::Current().Destroy(object, delaySeconds);
}
inline void Destroy(Component* component) {
  World::Current().Destroy(component);
}
inline void DontDestroyOnLoad(GameObject* object) {
  World::Current().DontDestroyOnLoad(object);
}
template <class T>
T* FindObjectOfType() {
  return World::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return World::Current().FindObjectsOfType<T>();
}

}  // namespace engine
