/*
 * Turns object paths into pointer events and text entry. A path is resolved to an object, the
 * centre of its rectangle is projected to the screen, and a raycast there tells whether a touch
 * would reach it; the events are queued in the UiEventSystem either way. Press and MoveTo remember
 * a position per pointer id so that Release can lift the pointer there, whereas Tap queues both
 * events itself and records nothing. TypeText uses no pointer and works on the input field
 * directly.
 */
#include "engine/ui/UiDriver.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

GameObject* UiDriver::FindByPath(std::string_view path) {
  size_t slash = path.find('/');
  // "Canvas/Panel/Button" splits into the root "Canvas" and the rest "Panel/Button"; without a
  // slash the whole path is the root name.
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& object : World::Current().Objects()) {
    if (object->IsDestroying() || object->GetTransform().Parent() || object->GetName() != rootName) continue;
    if (rest.empty()) return object.get();
    // Roots may share a name, so a miss below this one goes on to the next instead of ending the
    // search.
    if (Transform* found = object->GetTransform().Find(rest)) return &found->GetGameObject();
  }
  return nullptr;
}

std::optional<Vector2> UiDriver::ScreenCenter(const GameObject& element) {
  auto* rect = element.GetComponent<RectTransform>();
  auto* canvas = element.GetComponentInParent<Canvas>();
  if (!rect || !canvas) return std::nullopt;
  // The rectangle is read just below, so the layout has to be current first.
  Canvas::ForceUpdateCanvases();
  Vector3 center =
      rect->GetTransform().TransformPoint({rect->GetRect().Center().x, rect->GetRect().Center().y, 0});
  // The raycaster tests rectangles with this same root canvas camera, so the point and the hit
  // test agree.
  return RectTransformUtility::WorldToScreenPoint(canvas->GetRootCanvas()->EventCamera(), center);
}

std::optional<UiDriver::Target> UiDriver::Locate(std::string_view path) {
  GameObject* element = FindByPath(path);
  std::optional<Vector2> center = element ? ScreenCenter(*element) : std::nullopt;
  if (!center) {
    Log::Warning("ui", "ui driver: no element on a canvas at " + std::string(path));
    return std::nullopt;
  }
  GameObject* top = UiRaycaster::Topmost(World::Current(), *center);
  // A hit inside the element counts too, so a label drawn over its own button does not cover it.
  bool reachable = top && top->GetTransform().IsChildOf(element->GetTransform());
  if (!reachable) {
    Log::Warning("ui", "ui driver: " + std::string(path) + " is covered by " +
                           (top ? top->GetName() : "nothing touchable"));
  }
  return Target{*center, reachable};
}

bool UiDriver::Press(std::string_view path, int pointerId) {
  std::optional<Target> target = Locate(path);
  if (!target) return false;
  UiEventSystem::Instance().InjectPointerDown(pointerId, target->center);
  _positions[pointerId] = target->center;
  return target->reachable;
}

bool UiDriver::Tap(std::string_view path, int pointerId) {
  std::optional<Target> target = Locate(path);
  if (!target) return false;
  UiEventSystem& events = UiEventSystem::Instance();
  events.InjectPointerDown(pointerId, target->center);
  events.InjectPointerUp(pointerId, target->center);
  // Both events still wait in the queue here, so the result speaks of reachability, not of a click
  // already handled.
  return target->reachable;
}

void UiDriver::MoveTo(const Vector2& screenPosition, int pointerId) {
  UiEventSystem::Instance().InjectPointerMove(pointerId, screenPosition);
  _positions[pointerId] = screenPosition;
}

void UiDriver::Release(int pointerId) {
  auto found = _positions.find(pointerId);
  // A pointer with no recorded position is released at a default Vector2.
  Vector2 at = found == _positions.end() ? Vector2{} : found->second;
  UiEventSystem::Instance().InjectPointerUp(pointerId, at);
  if (found != _positions.end()) _positions.erase(found);
}

bool UiDriver::TypeText(std::string_view path, std::string text) {
  GameObject* element = FindByPath(path);
  auto* field = element ? element->GetComponent<InputField>() : nullptr;
  if (!field) {
    Log::Warning("ui", "ui driver: no input field at " + std::string(path));
    return false;
  }
  field->ActivateInputField();
  // Focus shows that the activation took effect; without it the text is left untouched.
  if (!field->IsFocused()) {
    Log::Warning("ui", "ui driver: input field at " + std::string(path) + " is not interactable");
    return false;
  }
  field->SetText(std::move(text));
  field->Submit();
  return true;
}

}  // namespace engine
