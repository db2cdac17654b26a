#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// Pieces the shell's panel builders share. Panels are full-screen, so the dimmed background takes
// every touch meant for what lies under an open panel.
class PanelBuilder {
 public:
  static constexpr engine::Vector2 kScreenSize{1280, 720};
  static constexpr engine::Vector2 kButtonSize{280, 90};
  static constexpr float kClipLength = 0.25f;  // seconds, the appear and disappear clips

  // A full-screen element under parent with a background image and the clips "Popup_Appear" and
  // "Popup_Disappear".
  static engine::GameObject* CreatePanelRoot(std::string name, engine::GameObject* parent);
  static engine::Text* CreateText(std::string name, engine::GameObject* parent, engine::Vector2 position,
                                  engine::Vector2 size, int fontSize = 28);
  // A button with its label on the child "Text"; a non-empty key localises the label.
  static engine::Button* CreateButton(std::string name, engine::GameObject* parent, engine::Vector2 position,
                                      const std::string& labelKey = {});
};
