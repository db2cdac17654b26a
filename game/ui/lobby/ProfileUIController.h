#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/PanelController.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The lobby's profile panel, so far: the nickname with its change button and the two averages per
// play. The statistics, the account link and the rest join it with the lobby.
class ProfileUIController : public PanelController {
 public:
  struct Parts {
    engine::Text* nickNameText = nullptr;
    engine::Button* nicknameButton = nullptr;
    engine::Text* crownPerPlayText = nullptr;
    engine::Text* eliminatePerPlayText = nullptr;
    engine::Button* closeButton = nullptr;
  };

  static inline engine::WorldLocal<ProfileUIController*> _instance = nullptr;

  explicit ProfileUIController(const Parts& parts);

  void SetOnUI();
  void CloseUI();
  void BackButtonEvent() { CloseUI(); }
  // The nickname label from GameData.
  void RefreshNickName();

  // "-" for an average that is not a number or infinite (no plays yet), the number otherwise.
  static std::string AverageText(float average);

 protected:
  void Awake() override { _instance = this; }
  void Start() override;
  void OnDestroy() override;

 private:
  AndroidBackButtonManager::VoidCallback BackCallback();

  engine::Handle<engine::Text> _nickNameText;
  engine::Handle<engine::Button> _nicknameButton;
  engine::Handle<engine::Text> _crownPerPlayText;
  engine::Handle<engine::Text> _eliminatePerPlayText;
  engine::Handle<engine::Button> _closeButton;
};
