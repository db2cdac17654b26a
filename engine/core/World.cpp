/*
 * Owns the game objects and drives their components through creation, frames and destruction. New
 * components join an ordered list and, on an active object, are awoken at once or when the
 * outermost creation batch closes; Start comes later, from a pending list. RunFrame orders the
 * phases and ends with queued destruction and any scene load. Destroying only marks and queues, so
 * a marked object stays allocated until ProcessDestruction tears it down. Callbacks may change the
 * very lists being walked, so the walks rely on copies, indices or handles and check the flags
 * again.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
World* g_current = nullptr;
std::vector<World*> g_live;  // in creation order
}  // namespace

World::World(RunMode mode) : _clock(FrameClock::Create(mode)) {
  g_live.push_back(this);
  // The newest world becomes current; when the current one is destroyed, the most recently created
  // survivor takes over.
  g_current = this;
}

World::~World() {
  // Tear down like a quit: every object gets its disable and destroy callbacks.
  std::vector<Handle<GameObject>> roots;
  for (auto& object : _objects) {
    // Only roots are marked here, because marking descends to their children.
    if (!object->GetTransform().Parent()) roots.emplace_back(object.get());
  }
  for (auto& root : roots) {
    if (root) MarkDestroying(*root);
  }
  ProcessDestruction();
  _objects.clear();
  std::erase(g_live, this);
  if (g_current == this) g_current = g_live.empty() ? nullptr : g_live.back();
}

World& World::Current() {
  if (!g_current) {
    Log::Error("core", "no world is running");
    std::abort();
  }
  return *g_current;
}

World* World::CurrentOrNull() {
  return g_current;
}

World::CurrentScope::CurrentScope(World& world) : _previous(g_current) {
  // Scopes nest: each restores the world that was current when it was opened.
  g_current = &world;
}

World::CurrentScope::~CurrentScope() {
  g_current = _previous;
}

GameObject* World::CreateGameObject(std::string name) {
  _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  return _objects.back().get();
}

// ---- components and activity ----

void World::AttachComponent(GameObject& owner, std::unique_ptr<Component> component) {
  Component& c = *component;
  c._gameObject = &owner;
  c._sequence = _nextSequence++;
  c._order = c.ExecutionOrder();
  // Added to an object on its way out (from its own OnDisable or OnDestroy): it goes with it, unawoken.
  c._destroying = owner._destroying;
  owner._components.push_back(std::move(component));
  // Lower execution order comes first and the attach sequence breaks ties, so orders 0, -5, 0
  // attached in that turn run as second, first, third.
  auto position = std::upper_bound(_ordered.begin(), _ordered.end(), &c, [](Component* a, Component* b) {
    return a->_order != b->_order ? a->_order < b->_order : a->_sequence < b->_sequence;
  });
  _ordered.insert(position, &c);
  if (!owner._activeInHierarchy) return;  // awoken when first activated
  if (_batchDepth > 0) {
    // A handle is stored, since the component may be destroyed before the batch closes.
    _pendingAwake.emplace_back(&c);
  } else {
    Awaken(c);
  }
}

void World::Awaken(Component& c) {
  if (c._destroying || !c._gameObject->_activeInHierarchy) return;
  if (!c._awoken) {
    // Set before the callback, so an activation caused by Awake itself cannot awaken the component
    // twice.
    c._awoken = true;
    c.Awake();
  }
  // Awake may have disabled, deactivated or destroyed the component, so everything is tested
  // again.
  if (c._enabled && !c._enableNotified && c._gameObject->_activeInHierarchy && !c._destroying) {
    c._enableNotified = true;
    c.OnEnable();
  }
  // Listed even when disabled, and possibly more than once; RunPendingStarts sorts that out.
  if (!c._started) _pendingStart.emplace_back(&c);
}

void World::EndCreationBatch() {
  // Only the outermost batch awakens anything: with two open, the first end leaves a depth of 1
  // and returns.
  if (--_batchDepth > 0) return;
  // Taken out of the member first, because an Awake may open a batch of its own and fill the list
  // again.
  auto pending = std::move(_pendingAwake);
  _pendingAwake.clear();
  for (auto& handle : pending) {
    if (Component* c = handle.Get()) Awaken(*c);
  }
}

void World::SetActive(GameObject& object, bool active) {
  if (object._activeSelf == active) return;
  object._activeSelf = active;
  RefreshActivity(object);
}

void World::OnParentChanged(GameObject& object) {
  RefreshActivity(object);
}

void World::RefreshActivity(GameObject& object) {
  Transform* parent = object._transform.Parent();
  bool parentActive = !parent || parent->GetGameObject()._activeInHierarchy;
  bool now = object._activeSelf && parentActive;
  // Nothing changes for an object whose own flag flips under an inactive parent, so no callbacks
  // run.
  if (now == object._activeInHierarchy) return;
  if (now) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void World::Activate(GameObject& object) {
  object._activeInHierarchy = true;
  // Inside an outer batch these wakes wait for it to close; otherwise this object's components
  // wake before its children are activated.
  BeginCreationBatch();
  for (auto& component : object._components) _pendingAwake.emplace_back(component.get());
  EndCreationBatch();
  for (Transform* child : std::vector<Transform*>(object._transform.Children())) {
    // Callbacks may have deactivated this object or moved the child elsewhere.
    if (!object._activeInHierarchy || child->Parent() != &object._transform) continue;
    GameObject& go = child->GetGameObject();
    if (go._activeSelf && !go._activeInHierarchy) Activate(go);
  }
}

void World::Deactivate(GameObject& object) {
  object._activeInHierarchy = false;
  // By index: OnDisable may add components here (they wait, unawoken, for the next activation).
  for (size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._enableNotified) {
      // Cleared before the call, so each OnEnable is matched by one OnDisable even if the callback
      // changes activity again.
      c._enableNotified = false;
      c.OnDisable();
    }
    // Routines stop on deactivation even for a component that was disabled already.
    _routines.StopAll(c);
    if (object._activeInHierarchy) return;  // reactivated by the callback: the rest stays enabled
  }
  for (Transform* child : std::vector<Transform*>(object._transform.Children())) {
    // A callback may have reactivated the object or moved this child to another parent.
    if (object._activeInHierarchy || child->Parent() != &object._transform) continue;
    GameObject& go = child->GetGameObject();
    if (go._activeInHierarchy) Deactivate(go);
  }
}

void World::SetComponentEnabled(Component& c, bool enabled) {
  if (c._enabled == enabled) return;
  c._enabled = enabled;
  // Outside these conditions only the flag is stored; Awaken reads it when the object is next
  // activated.
  if (!c._awoken || !c._gameObject->_activeInHierarchy || c._destroying) return;
  if (enabled && !c._enableNotified) {
    c._enableNotified = true;
    c.OnEnable();
    if (!c._started) _pendingStart.emplace_back(&c);
  } else if (!enabled && c._enableNotified) {
    // Unlike Deactivate, this path does not stop the component's routines.
    c._enableNotified = false;
    c.OnDisable();
  }
}

// ---- the frame ----

void World::RunFrame() {
  CurrentScope scope(*this);
  _time.BeginFrame(_clock->NextFrameDelta());
  RunHooks(FramePhase::Dispatch);
  RunPendingStarts();
  RunPhysicsSteps();
  RunHooks(FramePhase::Input);
  // A second round, so that components added during physics or by input hooks get Start before
  // this frame's Update.
  RunPendingStarts();
  ForEachLive([](Component& c) { c.Update(); });
  _delayedCalls.RunDue();
  _routines.ResumeDue();
  ForEachLive([](Component& c) { c.LateUpdate(); });
  RunHooks(FramePhase::AfterFrame);
  // Destruction comes after every callback of the frame, and before a scene load clears the
  // remaining objects.
  ProcessDestruction();
  _scenes.ProcessPendingLoad();
}

int64_t World::Run(int64_t maxFrames) {
  int64_t frames = 0;
  // A negative limit runs until the application quits and zero runs no frame. Quitting is checked
  // between frames, so a frame that has begun is completed.
  while (!Application::IsQuitting() && (maxFrames < 0 || frames < maxFrames)) {
    RunFrame();
    ++frames;
  }
  return frames;
}

void World::RunPhysicsSteps() {
  // A frame may take no physics step or several, depending on the time available.
  while (_time.TakePhysicsStep()) {
    _time.SetInPhysicsStep(true);
    ForEachLive([](Component& c) { c.FixedUpdate(); });
    if (_physics) _physics->Simulate(FrameTime::kPhysicsStep);
    _time.EndPhysicsStep();
    // Still inside the step: routines waiting for it read its time.
    _routines.ResumeAfterPhysicsStep();
    _time.SetInPhysicsStep(false);
  }
}

template <class Fn>
void World::ForEachLive(Fn&& fn) {
  // Callbacks may add components (and a pause may arrive inside a callback): walk a copy of the order,
  // kept per depth so that a steady frame allocates nothing.
  if (_snapshotDepth == _snapshots.size()) _snapshots.push_back(std::make_unique<std::vector<Component*>>());
  // A nested walk takes the next vector. Each sits behind a pointer, so this reference holds when
  // _snapshots grows.
  std::vector<Component*>& snapshot = *_snapshots[_snapshotDepth++];
  snapshot.assign(_ordered.begin(), _ordered.end());
  for (Component* c : snapshot) {
    // Objects destroyed this frame stay allocated until ProcessDestruction.
    if (c->_destroying || !c->_started || !c->_enabled) continue;
    if (c->_gameObject->_destroying || !c->_gameObject->_activeInHierarchy) continue;
    fn(*c);
  }
  --_snapshotDepth;
}

void World::RunPendingStarts() {
  // Start may add components, whose Start comes in the next round.
  while (!_pendingStart.empty()) {
    // Swapping gives new entries an empty list and keeps both buffers' capacity for later rounds.
    _startRound.swap(_pendingStart);
    for (auto& handle : _startRound) {
      Component* c = handle.Get();
      // One not enabled and active is listed again when it becomes so (SetComponentEnabled, Awaken).
      if (!c || c->_started || !c->IsActiveAndEnabled()) continue;
      // Set before Start, so duplicate entries are skipped and disabling and enabling inside Start
      // does not list it again.
      c->_started = true;
      c->Start();
    }
    _startRound.clear();
  }
}

void World::RunHooks(FramePhase phase) {
  // Hooks added by a hook wait for the next phase; removed ones are skipped, and dropped once no phase runs.
  ++_hookPhasesRunning;
  // The count is fixed before the loop, which leaves hooks added meanwhile beyond its reach.
  size_t count = _hooks.size();
  for (size_t i = 0; i < count; ++i) {
    Hook& hook = *_hooks[i];
    if (hook.id != 0 && hook.phase == phase) hook.run();
  }
  if (--_hookPhasesRunning == 0) std::erase_if(_hooks, [](const auto& h) { return h->id == 0; });
}

int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  int id = _nextHookId++;
  _hooks.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(hook)}));
  return id;
}

void World::RemoveFrameHook(int id) {
  for (auto& hook : _hooks) {
    // Zeroing the id retires the hook without freeing it, as it may be the one now running.
    if (hook->id == id) hook->id = 0;
  }
  if (_hookPhasesRunning == 0) std::erase_if(_hooks, [](const auto& h) { return h->id == 0; });
}

void World::NotifyApplicationPause(bool paused) {
  ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

// ---- destruction ----

void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->_destroying) return;
  // A delay counts in scaled time; zero or a negative value marks the object right away.
  if (delaySeconds > 0) {
    _timedDestroys.push_back({object, _time.ScaledTime() + delaySeconds});
    return;
  }
  MarkDestroying(*object);
}

void World::Destroy(Component* component) {
  if (!component || component->_destroying) return;
  component->_destroying = true;
  _destroyQueue.emplace_back(component);
}

void World::MarkDestroying(GameObject& object) {
  object._destroying = true;
  for (auto& c : object._components) c->_destroying = true;
  // The whole subtree is marked at once, so look-ups and updates skip it from now on.
  for (Transform* child : object._transform.Children()) MarkDestroying(child->GetGameObject());
  _destroyQueue.emplace_back(&object);
}

void World::DontDestroyOnLoad(GameObject* object) {
  // The flag goes on the root, because scene loads test roots only and a kept root keeps its
  // children.
  if (object) object->_transform.Root().GetGameObject()._persistent = true;
}

void World::DestroyAllForSceneLoad() {
  for (auto& object : _objects) {
    if (!object->_persistent && !object->_transform.Parent() && !object->_destroying) MarkDestroying(*object);
  }
  // Run at once, so the old objects are gone before the next scene is built.
  ProcessDestruction();
}

void World::ProcessDestruction() {
  double now = _time.ScaledTime() + 1e-6;
  for (auto& timed : _timedDestroys) {
    // The object may have been destroyed earlier by another call, in which case its handle is
    // empty.
    if (timed.due <= now && timed.object && !timed.object->_destroying) MarkDestroying(*timed.object);
  }
  std::erase_if(_timedDestroys, [now](const TimedDestroy& t) { return !t.object || t.due <= now; });
  // OnDestroy may destroy more; keep going until the queue is empty.
  while (!_destroyQueue.empty()) {
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& handle : queue) {
      Object* target = handle.Get();
      // Already freed, for example a component queued on its own whose object went first.
      if (!target) continue;
      if (auto* object = dynamic_cast<GameObject*>(target)) {
        // A child goes with its root's entry.
        Transform* parent = object->_transform.Parent();
        if (!parent || !parent->GetGameObject()._destroying) DestroyNow(*object);
      } else {
        DestroyComponentNow(*static_cast<Component*>(target));
      }
    }
  }
}

void World::DestroyNow(GameObject& object) {
  // Children are torn down before the object's own components, whose callbacks therefore no longer
  // find them.
  DestroyChildrenNow(object);
  // By index: OnDisable and OnDestroy may add components here, which go with the object.
  for (size_t i = 0; i < object._components.size(); ++i) TearDown(*object._components[i]);
  DestroyChildrenNow(object);  // children its callbacks gave it
  object._transform.Detach();
  // Erasing the owning pointer frees the object, so this must remain the last use of it.
  auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& o) { return o.get() == &object; });
  if (it != _objects.end()) _objects.erase(it);
}

void World::DestroyChildrenNow(GameObject& object) {
  const std::vector<Transform*>& children = object._transform.Children();
  while (!children.empty()) {
    // Taking the front each time works because DestroyNow removes the child from this list;
    // indices or iterators would be invalidated.
    GameObject& child = children.front()->GetGameObject();
    if (!child._destroying) MarkDestroying(child);
    DestroyNow(child);  // detaches it from this object
  }
}

void World::DestroyComponentNow(Component& c) {
  GameObject& owner = *c._gameObject;
  // Callbacks run while the owner still holds the component; erasing it afterwards frees it.
  TearDown(c);
  std::erase_if(owner._components, [&](auto& p) { return p.get() == &c; });
}

void World::TearDown(Component& c) {
  // OnDisable runs only if OnEnable did, and OnDestroy only if Awake did.
  if (c._enableNotified) {
    c._enableNotified = false;
    c.OnDisable();
  }
  _routines.StopAll(c);
  _delayedCalls.CancelAll(c);
  if (c._awoken) c.OnDestroy();
  // Left until after the callbacks, then required, because _ordered holds plain pointers that
  // would dangle.
  RemoveFromOrder(c);
}

void World::RemoveFromOrder(Component& component) {
  auto it = std::find(_ordered.begin(), _ordered.end(), &component);
  if (it != _ordered.end()) _ordered.erase(it);
}

// ---- look-ups ----

GameObject* World::Find(std::string_view name) const {
  for (const auto& object : _objects) {
    // Searches in creation order, so the oldest match wins among duplicates; inactive or marked
    // objects are passed over.
    if (!object->_destroying && object->_activeInHierarchy && object->_name == name) return object.get();
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& object : _objects) {
    if (!object->_destroying && object->_activeInHierarchy && object->_tag == tag) return object.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& object : _objects) {
    if (!object->_destroying && object->_activeInHierarchy && object->_tag == tag)
      out.push_back(object.get());
  }
  return out;
}

}  // namespace engine
