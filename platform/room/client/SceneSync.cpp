/*
 * Loads levels and numbers the network views of each loaded scene. Load starts a hold, and the
 * loaded listener ends it once the views have ids, so messages that refer to those ids can find
 * them.
 */
#include "platform/room/client/SceneSync.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/PrintableText.h"
#include "platform/room/client/RoomClient.h"

namespace platform::room {

SceneSync::SceneSync(RoomClient& client, engine::World& world) : _client(client), _world(world) {
  // Scene views get their ids before any game listener looks at them.
  _listener = _world.Scenes().AddLoadedListener([this](const std::string&) { OnSceneLoaded(); }, -100);
}

SceneSync::~SceneSync() {
  _world.Scenes().RemoveLoadedListener(_listener);
}

void SceneSync::Load(const std::string& level) {
  if (!_world.Scenes().Has(level)) {
    engine::Log::Error("room", "level \"" + PrintableText(level) + "\" is not a registered scene");
    return;
  }
  _client.LogInfo("loading level \"" + PrintableText(level) + "\"");
  _world.Scenes().LoadScene(level);
  // The loaded listener clears this, so it must run after LoadScene returns; otherwise the hold
  // would stay on.
  _holding = true;
}

void SceneSync::OnSceneLoaded() {
  NumberSceneViews();
  _holding = false;
}

void SceneSync::NumberSceneViews() {
  // Ids follow object and component order, so clients agree only if their scenes list views alike.
  // Skipped views use no number.
  int32_t next = 1;
  for (const auto& object : _world.Objects()) {
    if (object->IsDestroying()) continue;
    for (const auto& component : object->Components()) {
      auto* view = dynamic_cast<NetworkView*>(component.get());
      if (view == nullptr || view->IsNetworked() || view->IsDestroying()) continue;
      if (next > kMaxSceneViews) {
        engine::Log::Error("room", "a scene has more than 499 network views; the rest stay local");
        return;
      }
      if (!_client._views.Add(next, *view)) {
        engine::Log::Error("room",
                           "scene view id " + std::to_string(next) + " is held by a surviving object");
      } else {
        view->Assign(next, next, 0, 0, {}, *object);
      }
      // Advances even when the id was taken: if 2 is held, that view stays unnumbered and the
      // following one still gets 3.
      ++next;
    }
  }
}

}  // namespace platform::room
