/*
 * Sets the process-wide clock back around each shell test and gives the tests short ways to build
 * shell objects, find UI elements by path and send input. Taps and key presses run one simulated
 * frame before they return, so the next check already sees their effect.
 */
#include "tests/game/app/shell/ShellFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/app/shell/LocalizationManager.h"
#include "game/app/shell/LocalizationManagerBuilder.h"
#include "game/app/shell/SceneDialogsBuilder.h"
#include "game/data/DateTime.h"

namespace shelltest {

namespace {

// The clock is the one state of the process rather than of the world.
void ResetRunState() {
  DateTime::SetClock({});
}

}  // namespace

ShellTest::ShellTest() {
  ResetRunState();
}

ShellTest::~ShellTest() {
  ResetRunState();
}

LocalizationManager* ShellTest::LoadKorean() {
  LocalizationManager* manager = LocalizationManagerBuilder::Build();
  manager->LoadScript(SystemLanguage::Korean);
  return manager;
}

void ShellTest::BuildDialogs() {
  SceneDialogsBuilder::Build();
  sim.Step();
  // The dialogs hide themselves 0.25 s after their first frame, so the step above starts that
  // delay and 0.3 s runs past it.
  sim.StepSeconds(0.3f);
}

engine::GameObject* ShellTest::At(std::string_view path) {
  return engine::UiDriver::FindByPath(path);
}

std::string ShellTest::TextAt(std::string_view path) {
  engine::GameObject* object = At(path);
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  // A missing object and an object without a label both give "".
  return text ? text->GetText() : std::string();
}

bool ShellTest::ActiveAt(std::string_view path) {
  engine::GameObject* object = At(path);
  return object && object->ActiveInHierarchy();
}

std::string ShellTest::Text(const std::string& key) {
  // The marker puts the key into the failure message; _instance must be set before this call.
  return LocalizationManager::_instance->GetLocalizedString(key).value_or("<missing " + key + ">");
}

bool ShellTest::Tap(std::string_view path) {
  // The frame runs even when the tap reached nothing.
  bool reached = driver.Tap(path);
  sim.Step();
  return reached;
}

void ShellTest::PressBackKey() {
  engine::Input::Current().TapKey(engine::KeyCode::Escape);
  sim.Step();
}

}  // namespace shelltest
