#include "apps/vorrak/ClientApp.h"

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace {

// The title scene comes first; until it has content the client only proves the loop runs.
constexpr const char* kFirstScene = "TitleScene";

void RegisterScenes(engine::World& world) { world.Scenes().Register(kFirstScene, [] {}); }

}  // namespace

int ClientApp::Run() {
  std::error_code error;
  std::filesystem::create_directories(_options.dataFolder, error);
  if (error) {
    engine::Log::Error("app", "cannot use the data folder " + _options.dataFolder + ": " + error.message());
    return 1;
  }
  engine::Preferences::Open(_options.dataFolder);
  engine::World world(_options.runMode);
  RegisterScenes(world);
  world.Scenes().LoadScene(kFirstScene);
  int64_t frames = world.Run(_options.frames);
  engine::Log::Info("app", "stopped after " + std::to_string(frames) + " frames in scene " +
                               world.Scenes().ActiveSceneName());
  return 0;
}
