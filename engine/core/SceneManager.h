#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct AsyncSceneLoad {
  bool isDone = false;
  float progress = 0;
};

// Scenes by name. A builder makes the scene's objects; loads happen at the end of a frame.
class SceneManager {
 public:
  using Builder = std::function<void()>;
  using LoadedListener = std::function<void(const std::string& sceneName)>;

  explicit SceneManager(World& world) : _world(world) {}

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const { return _builders.find(name) != _builders.end(); }
  // At the end of this frame. An unknown name logs an error and changes nothing.
  void LoadScene(std::string_view name);
  // At the end of the next frame.
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
  const std::string& ActiveSceneName() const { return _active; }

  // Fires after every object of the new scene is created, before any Start. Lower orders
  // run first (services that prepare a scene's objects for the game use a negative one);
  // equal orders run in the order they were added.
  int AddLoadedListener(LoadedListener listener, int order = 0);
  void RemoveLoadedListener(int id);

  // Host loop, end of frame.
  void ProcessPendingLoad();

 private:
  void Load(const std::string& name);

  World& _world;
  std::map<std::string, Builder, std::less<>> _builders;
  struct Listener {
    int id;
    int order;
    LoadedListener run;
  };
  std::vector<Listener> _listeners;  // sorted by (order, id)
  int _nextListenerId = 1;
  std::string _active;
  std::string _pending;
  int _pendingDelayFrames = 0;
  std::shared_ptr<AsyncSceneLoad> _pendingAsync;
};

}  // namespace engine
