#pragma once

namespace engine {
class World;
}

// "MenuScene_Photon": the lobby, so far its hub screen with the profile, shop and tutorial overlay,
// the notice and nickname dialogs, and the scene's popup, network-error dialog and loading overlay.
class LobbyScene {
 public:
  static constexpr const char* kName = "MenuScene_Photon";

  static void Register(engine::World& world);
  static void Build();
};
