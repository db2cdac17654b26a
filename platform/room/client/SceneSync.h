#pragma once

#include <string>

namespace engine {
class World;
}

namespace platform::room {

class RoomClient;

// Levels and scene objects. With automatic scene synchronisation on, the master client's level
// load makes every member load that level, and a joiner loads the room's level on joining.
// While a level loads, the room's messages wait: what the room says after the load belongs to
// the new level (its creations, calls and scene-object destructions), so it is handled only once
// the new scene exists. Every scene load numbers the scene's network views 1, 2, 3... in the
// order the builder created them, in the room client's own scene-loaded listener: before any
// Start, and before the listeners added after the room client was made (so code that uses scene
// views in its listener makes the room client first).
class SceneSync {
 public:
  static constexpr int32_t kMaxSceneViews = 499;

  SceneSync(RoomClient& client, engine::World& world);
  ~SceneSync();
  SceneSync(const SceneSync&) = delete;
  SceneSync& operator=(const SceneSync&) = delete;

  void SetAutomatic(bool on) { _automatic = on; }
  bool Automatic() const { return _automatic; }
  // Loads the level here (at the end of this frame) and holds the room's messages until then.
  // An unregistered level is refused with a log line and holds nothing.
  void Load(const std::string& level);
  bool Holding() const { return _holding; }

 private:
  void OnSceneLoaded();
  void NumberSceneViews();

  RoomClient& _client;
  engine::World& _world;
  int _listener = 0;
  bool _automatic = false;
  bool _holding = false;
};

}  // namespace platform::room
