/*
 * Holds scene builders by name and at most one pending load, which a later request replaces.
 * LoadScene and LoadSceneAsync only record the request; ProcessPendingLoad carries it out by
 * clearing the old scene, running the builder and then calling the listeners in order.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
  _builders[std::move(name)] = std::move(builder);
}

void SceneManager::LoadScene(std::string_view name) {
  if (!Has(name)) {
    Log::Error("core", "Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    return;
  }
  _pending = std::string(name);
  _pendingDelayFrames = 0;
  _pendingAsync.reset();
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  auto operation = std::make_shared<AsyncSceneLoad>();
  if (!Has(name)) {
    Log::Error("core", "Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    // For an unknown name the returned operation keeps isDone false.
    return operation;
  }
  _pending = std::string(name);
  _pendingDelayFrames = 1;
  _pendingAsync = operation;
  return operation;
}

int SceneManager::AddLoadedListener(LoadedListener listener, int order) {
  int id = _nextListenerId++;
  // Inserting after equal orders keeps them in order of addition: adding 0 to -1, 0, 5 gives -1,
  // 0, 0, 5.
  auto at = std::upper_bound(_listeners.begin(), _listeners.end(), order,
                             [](int o, const Listener& l) { return o < l.order; });
  _listeners.insert(at, Listener{id, order, std::move(listener)});
  return id;
}

void SceneManager::RemoveLoadedListener(int id) {
  std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

void SceneManager::ProcessPendingLoad() {
  if (_pending.empty()) return;
  if (_pendingDelayFrames > 0) {
    // An async request made during frame 10 drops from 1 to 0 at that frame's end and loads at the
    // end of frame 11.
    --_pendingDelayFrames;
    if (_pendingAsync) _pendingAsync->progress = 0.9f;
    return;
  }
  std::string name = std::move(_pending);
  // Cleared before loading, so a request made by the builder or a listener stays pending for a
  // later call.
  _pending.clear();
  auto operation = std::move(_pendingAsync);
  Load(name);
  if (operation) {
    operation->progress = 1.0f;
    operation->isDone = true;
  }
}

void SceneManager::Load(const std::string& name) {
  _world.DestroyAllForSceneLoad();
  _active = name;
  _world.BeginCreationBatch();
  _builders[name]();
  _world.EndCreationBatch();
  // Listeners may add or remove listeners.
  auto listeners = _listeners;
  for (auto& listener : listeners) {
    bool live = std::any_of(_listeners.begin(), _listeners.end(),
                            [&](const Listener& l) { return l.id == listener.id; });
    if (live) listener.run(name);
  }
}

}  // namespace engine
