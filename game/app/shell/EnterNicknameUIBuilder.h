#pragma once

namespace engine {
class GameObject;
}
class EnterNicknameUIController;

// The nickname dialog "EnterNicknameUI" under a canvas element: "GameTagText", the input field
// "InputField" (with "Text" and "Placeholder"), "OkButton", "CloseButton" and the price line
// "CostAnchor".
class EnterNicknameUIBuilder {
 public:
  static constexpr int kCharacterLimit = 12;

  static EnterNicknameUIController* Build(engine::GameObject* parent);
};
