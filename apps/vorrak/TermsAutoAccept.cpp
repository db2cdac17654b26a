/*
 * Gives consent by tapping, at most one button per frame. Each Update starts afresh from what the
 * panel shows and keeps no progress of its own, so a tap without effect is repeated and a finished
 * panel gets none.
 */
#include "apps/vorrak/TermsAutoAccept.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/app/title/TermUIController.h"

namespace {

struct AgreeButton {
  const char* button;
  const char* tick;
};

// The order here is the order of tapping: the second button is left alone until the first tick
// shows.
constexpr std::array<AgreeButton, 2> kAgreeButtons = {{
    {"TitleCanvas/TermUI/PolicyAgreeButton", "TitleCanvas/TermUI/PolicyAgreeButton/PolicyCheckImage"},
    {"TitleCanvas/TermUI/TermAgreeButton", "TitleCanvas/TermUI/TermAgreeButton/TermCheckImage"},
}};

// A tick image that cannot be found counts as off, so its button is the one tapped.
bool Ticked(const char* path) {
  engine::GameObject* tick = engine::UiDriver::FindByPath(path);
  auto* image = tick ? tick->GetComponent<engine::Image>() : nullptr;
  return image && image->IsEnabled();
}

}  // namespace

void TermsAutoAccept::Update() {
  TermUIController* panel = TermUIController::_instance;
  // Waits until the panel exists, is shown and sits at exactly y = 0; at other heights no tap is
  // made.
  if (panel == nullptr || !panel->IsPanelShown() || panel->GetTransform().LocalPosition().y != 0) return;
  for (const AgreeButton& agree : kAgreeButtons) {
    if (Ticked(agree.tick)) continue;
    // A tap on something still covering the button (a dialog closing) is simply tried again.
    _finger.Tap(agree.button);
    // Ends the frame after one tap, so the next Update judges the ticks again before tapping.
    return;
  }
}
