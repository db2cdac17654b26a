/*
 * Shows or hides the loading overlay and animates its label. Awake registers the overlay for other
 * screens and finds the label, Start hides it, and Update counts time to add the full stops.
 */
#include "game/app/shell/LoadingUIController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void LoadingUIController::Awake() {
  _instance = this;
  if (engine::Transform* label = GetTransform().Find("LoadingText")) {
    _loadingText = label->GetGameObject().GetComponent<engine::Text>();
  }
}

void LoadingUIController::Start() {
  SetOnOffLoadingUI(false);
}

void LoadingUIController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void LoadingUIController::SetOnOffLoadingUI(bool isOn) {
  GetTransform().SetLocalPosition(isOn ? kShownPosition : kHiddenPosition);
  GetGameObject().SetActive(isOn);
}

void LoadingUIController::Update() {
  _time += engine::Time::DeltaTime();
  if (_time <= kStepSeconds) return;
  // Restarts from zero instead of subtracting the step, so a long frame of 1 s moves the label by
  // one step, not three.
  _time = 0;
  _index = (_index + 1) % 4;
  if (_loadingText) _loadingText->SetText("LOADING" + std::string(static_cast<size_t>(_index), '.'));
}
