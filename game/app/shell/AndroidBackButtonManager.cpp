/*
 * Dispatches the back key to a list used as a stack. Other code pushes and removes entries through
 * the shared instance, and Update runs the last live one when the key goes down.
 */
#include "game/app/shell/AndroidBackButtonManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

AndroidBackButtonManager* AndroidBackButtonManager::GetSharedInstance() {
  if (_sharedInstance) return _sharedInstance;
  engine::GameObject* object = engine::GameObject::Create("AndroidBackButtonManager");
  engine::DontDestroyOnLoad(object);
  _sharedInstance = object->AddComponent<AndroidBackButtonManager>();
  return _sharedInstance;
}

void AndroidBackButtonManager::OnDestroy() {
  if (_sharedInstance == this) _sharedInstance = nullptr;
}

void AndroidBackButtonManager::SetBackButtonEvent(VoidCallback backButtonEvent) {
  _backButtonEventList.push_back(std::move(backButtonEvent));
}

void AndroidBackButtonManager::RemoveBackButtonEvent(const VoidCallback& backButtonEvent) {
  auto found = std::find(_backButtonEventList.begin(), _backButtonEventList.end(), backButtonEvent);
  if (found != _backButtonEventList.end()) _backButtonEventList.erase(found);
}

void AndroidBackButtonManager::ClearBackButtonEvent() {
  _backButtonEventList.clear();
}

void AndroidBackButtonManager::Update() {
  if (!engine::Input::Current().BackKeyDown()) return;
  std::erase_if(_backButtonEventList, [](const VoidCallback& entry) { return !entry.IsAlive(); });
  if (_backButtonEventList.empty()) return;
  // Copied and popped before the call, because the handler may push, remove or clear entries and
  // so invalidate a reference into the list. With A below B, the first press runs B and removes
  // it; later presses run A, which stays.
  VoidCallback top = _backButtonEventList.back();
  if (_backButtonEventList.size() >= 2) _backButtonEventList.pop_back();
  top();
}
