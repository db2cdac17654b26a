/*
 * Gives the UI tests a simulated world, builders for touchable elements and two logs of what those
 * elements received. MakeButton and MakeTouchArea attach listeners that append to clicks and
 * events, and Tap injects a press and release and steps the world, so a test can compare the logs
 * right after it. The logs are not cleared within a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace uitest {

// A fresh world with the reference screen; helpers to build touchable elements.
class UiFixture : public testing::Test {
 protected:
  // The resolution is static state shared between tests, so one that changes it would otherwise
  // affect those run later.
  void TearDown() override { engine::Screen::ResetResolution(); }

  // An image with a button under parent; every click is written to `clicks` by name.
  engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                             engine::Vector2 size = {200, 100}) {
    auto* image = engine::UiBuilder::Create<engine::Image>(name, parent, position, size);
    auto* button = image->GetGameObject().AddComponent<engine::Button>();
    // The name is captured by value, since the listener outlives the call that the reference
    // belongs to.
    button->OnClick().AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  // A touch area that records its pointer events as "name:kind:pointer".
  engine::EventTrigger* MakeTouchArea(const std::string& name, engine::GameObject* parent,
                                      engine::Vector2 position, engine::Vector2 size) {
    auto* image = engine::UiBuilder::Create<engine::Image>(name, parent, position, size);
    auto* trigger = image->GetGameObject().AddComponent<engine::EventTrigger>();
    // Builds one listener per event kind. Each holds its own copy of the name, while kind may stay
    // a pointer because the callers pass string literals.
    auto record = [this, name](const char* kind) {
      return [this, name, kind](engine::PointerEventData& data) {
        events.push_back(name + ":" + kind + ":" + std::to_string(data.pointerId));
      };
    };
    trigger->On(engine::EventTriggerType::PointerDown).AddListener(record("down"));
    trigger->On(engine::EventTriggerType::Drag).AddListener(record("drag"));
    trigger->On(engine::EventTriggerType::PointerUp).AddListener(record("up"));
    return trigger;
  }

  engine::UiEventSystem& Input() { return engine::UiEventSystem::Instance(); }
  // Press and release are both injected before the single step, so the tap is complete when this
  // returns.
  void Tap(engine::Vector2 at, int pointer = 1) {
    Input().InjectPointerDown(pointer, at);
    Input().InjectPointerUp(pointer, at);
    sim.Step();
  }

  // A base class is built before the members of a derived fixture, so the world already exists
  // when their initialisers create canvases.
  testkit::SimulatedWorld sim;
  std::vector<std::string> clicks;
  std::vector<std::string> events;
};

}  // namespace uitest
