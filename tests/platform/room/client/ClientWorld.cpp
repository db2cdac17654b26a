/*
 * Sets up one simulated game client for the room tests. The constructor makes its own world
 * current, fetches the room client from it, subscribes a notice recorder and registers the
 * template and scenes. Loading a scene or instantiating the template later runs those registered
 * builders. The networked creation goes through In so that it happens inside this client's world,
 * as several clients can share a process.
 */
#include "tests/platform/room/client/ClientWorld.h"

#include "engine/core/GameObject.h"
#include "platform/room/client/NetworkView.h"

namespace platform::room::testing {

namespace {

// A scene object written by the master client: its view observes a StateProbe.
engine::GameObject* MakeCrate(const std::string& name) {
  engine::GameObject* crate = engine::GameObject::Create(name);
  auto* view = crate->AddComponent<NetworkView>();
  crate->AddComponent<Probe>();
  view->Observe(*crate->AddComponent<StateProbe>());
  return crate;
}

}  // namespace

ClientWorld::ClientWorld() {
  engine::World::CurrentScope scope(_world);
  _client = &_world.Service<RoomClient>();
  engine::GameObject* keeper = engine::GameObject::Create("Notices");
  // Without this a scene load would remove the recorder, and the notices gathered so far would go
  // with it.
  engine::DontDestroyOnLoad(keeper);
  _notices = engine::Handle<NoticeRecorder>(keeper->AddComponent<NoticeRecorder>());
  _client->AddCallbackTarget(_notices.Get());
  RegisterContent();
}

void ClientWorld::RegisterContent() {
  _world.Templates().Register(kProbeTemplate, [] {
    engine::GameObject* probe = engine::GameObject::Create("Probe");
    auto* view = probe->AddComponent<NetworkView>();
    probe->AddComponent<Probe>();
    view->Observe(*probe->AddComponent<StateProbe>());
    view->ObserveTransform(probe->GetTransform());
    return probe;
  });
  _world.Scenes().Register("Lobby", [] { engine::GameObject::Create("Lobby hub"); });
  _world.Scenes().Register("Arena", [] {
    engine::GameObject::Create("Floor");
    MakeCrate("Crate A");
    MakeCrate("Crate B");
  });
  // The listener captures this, so the ClientWorld must stay at one address while its world can
  // load scenes.
  _world.Scenes().AddLoadedListener([this](const std::string& scene) {
    if (scene != "Arena" || !spawnOnArena || !_client->InRoom()) return;
    // When creation fails, spawnedViewId keeps its earlier value.
    if (NetworkView* view = CreateProbe()) spawnedViewId = view->ViewId();
  });
}

NetworkView* ClientWorld::FindScene(const std::string& objectName) {
  engine::GameObject* object = _world.Find(objectName);
  // A name that is not in the world gives null, which lets tests poll this until a scene has
  // loaded.
  return object != nullptr ? object->GetComponent<NetworkView>() : nullptr;
}

NetworkView* ClientWorld::CreateProbe(const engine::Vector3& position) {
  return In([&]() -> NetworkView* {
    engine::GameObject* probe =
        _client->Instantiate(kProbeTemplate, position, engine::Quaternion::Identity());
    return probe != nullptr ? probe->GetComponent<NetworkView>() : nullptr;
  });
}

}  // namespace platform::room::testing
