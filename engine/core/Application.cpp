#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace engine {
namespace {
struct AppState {
  std::string version = "1.0.0";
  int platform = Application::kPlatformAndroid;
  bool quitting = false;
};
// Each client world is an app of its own: one quitting ends only its own host loop.
AppState& State() {
  static WorldLocal<AppState> state;
  return state;
}
}  // namespace

const std::string& Application::Version() {
  return State().version;
}
void Application::SetVersion(std::string version) {
  State().version = std::move(version);
}
int Application::Platform() {
  return State().platform;
}
void Application::SetPlatform(int platformCode) {
  State().platform = platformCode;
}

void Application::Quit() {
  Log::Info("core", "application quit requested");
  State().quitting = true;
}

bool Application::IsQuitting() {
  return State().quitting;
}
void Application::ResetQuit() {
  State().quitting = false;
}

}  // namespace engine
