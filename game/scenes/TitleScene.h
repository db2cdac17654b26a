#pragma once

namespace engine {
class World;
}

// "TitleScene": the start-up road. It holds the localisation manager and the matching manager
// (both keep themselves for the run), the status line, the consent panel, the message popup and the
// network-error dialog (no loading overlay), and the title controller.
class TitleScene {
 public:
  static constexpr const char* kName = "TitleScene";

  static void Register(engine::World& world);
  static void Build();
};
