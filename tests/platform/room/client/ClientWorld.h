#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"
#include "tests/platform/room/client/TestComponents.h"

namespace platform::room::testing {

// One game client in the test process: its own simulated engine world with its room client, a
// notice recorder that survives scene loads, the scenes "Lobby" and "Arena" and the template
// "Prefabs/Probe" (a networked object whose view observes a StateProbe and its transform).
// "Arena" holds two scene objects with views that observe a StateProbe, "Crate A" and "Crate B". With
// spawnOnArena set, the client creates its own probe whenever "Arena" loads while it is in a room, as the
// game creates its player character.
class ClientWorld {
 public:
  static constexpr const char* kProbeTemplate = "Prefabs/Probe";

  ClientWorld();

  engine::World& World() { return _world; }
  RoomClient& Client() { return *_client; }
  NoticeRecorder& Notices() { return *_notices.Get(); }
  // Runs f with this world current, as game code runs inside its own world.
  template <typename F>
  decltype(auto) In(F&& f) {
    engine::World::CurrentScope scope(_world);
    return f();
  }
  void Frame() { _world.RunFrame(); }

  NetworkView* FindView(int32_t viewId) { return _client->FindView(viewId); }
  // The component on the object of a network view id; null when there is none.
  template <typename T>
  T* Find(int32_t viewId) {
    NetworkView* view = FindView(viewId);
    return view != nullptr ? view->GetComponent<T>() : nullptr;
  }
  NetworkView* FindScene(const std::string& objectName);
  // Networked creation of a probe at a position.
  NetworkView* CreateProbe(const engine::Vector3& position = {});

  bool spawnOnArena = false;
  int32_t spawnedViewId = 0;  // the last probe made by spawnOnArena

 private:
  void RegisterContent();

  engine::World _world{engine::RunMode::Simulated};
  RoomClient* _client = nullptr;
  engine::Handle<NoticeRecorder> _notices;
};

}  // namespace platform::room::testing
