/*
 * Shows the time left until a given moment, worked out once on opening, so the text does not count
 * down. The button and the back key both end in CloseUI, which also takes the back-key entry away.
 * Start closes the panel, so SetOnUI has to come after it.
 */
#include "game/app/shell/MaintenanceUIController.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/shell/TextLocalizationController.h"
#include "game/data/Utility.h"

MaintenanceUIController::MaintenanceUIController(const Parts& parts)
    : _okButton(parts.okButton), _scriptText(parts.scriptText) {}

void MaintenanceUIController::OnDestroy() {
  // Another copy may have taken the pointer in its Awake; it is cleared only while it still names
  // this one.
  if (_instance == this) _instance = nullptr;
}

void MaintenanceUIController::Start() {
  CloseUI();
  if (_okButton) {
    _okButton->OnClick().AddListener(this, [this] {
      PlayButtonSound();
      CloseUI();
    });
  }
}

void MaintenanceUIController::SetOnUI(const DateTime& maintenanceTime) {
  SetOnPanel(true);
  std::string timeLeft = TimeLeftText(maintenanceTime - DateTime::Now());
  auto* localization = _scriptText ? _scriptText->GetComponent<TextLocalizationController>() : nullptr;
  if (localization) {
    localization->SetLocalizationStringWithReplace("Pop_Inform_Text", "*", timeLeft);
  } else {
    engine::Log::Warning("The maintenance notice has no localised body text");
  }
  AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackCallback());
}

std::string MaintenanceUIController::TimeLeftText(DateTime::Duration span) {
  // A time already past shows zero rather than negative parts.
  if (span.count() <= 0) span = DateTime::Duration::zero();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  auto part = [](int64_t value) { return Utility::GetLeadingZerosNumber(static_cast<int>(value)); };
  // For 93784 seconds, 26 hours wrap to 2, 1563 minutes to 3, and 4 seconds remain: "02:03:04",
  // with the full day dropped.
  return part(seconds / 3600 % 24) + ":" + part(seconds / 60 % 60) + ":" + part(seconds % 60);
}

void MaintenanceUIController::CloseUI() {
  ClosePanel();
  AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackCallback());
}

void MaintenanceUIController::BackButtonEvent() {
  CloseUI();
}

AndroidBackButtonManager::VoidCallback MaintenanceUIController::BackCallback() {
  // Opening and closing both build the entry here, so its owner and name match when it is removed.
  return {this, "BackButtonEvent", [this] { BackButtonEvent(); }};
}
