/*
 * Passes a component's requests on to its world, which owns the coroutines and the queue of
 * delayed calls. Delayed calls go by name: RegisterMethod fills the component's own table, Invoke
 * queues a name from it, and the queue comes back through CallMethod when the call is due. Methods
 * that reach the world or the object use _gameObject unchecked, so it must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const {
  return _gameObject->GetTransform();
}

World& Component::GetWorld() const {
  return _gameObject->GetWorld();
}

void Component::SetEnabled(bool enabled) {
  GetWorld().SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && _gameObject->ActiveInHierarchy() && !_destroying && !_gameObject->IsDestroying();
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
  // Only the object's activity is tested, so a disabled component can still start a routine.
  if (!_gameObject->ActiveInHierarchy()) {
    Log::Warning("core", "Coroutine couldn't be started because the game object '" + _gameObject->GetName() +
                             "' is inactive!");
    return {};
  }
  return GetWorld().Routines().Start(*this, std::move(routine), std::move(name));
}

void Component::StopCoroutine(RoutineHandle handle) {
  GetWorld().Routines().Stop(handle);
}

void Component::StopCoroutine(std::string_view name) {
  GetWorld().Routines().StopNamed(*this, name);
}

void Component::StopAllCoroutines() {
  GetWorld().Routines().StopAll(*this);
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
  // Registering a name again replaces the function, and calls already pending under that name run
  // the new one.
  _methods[std::move(name)] = std::move(method);
}

void Component::Invoke(std::string_view method, float delaySeconds) {
  auto registered = _methods.find(method);
  if (registered == _methods.end()) {
    Log::Error("core", "Trying to Invoke method: " + _gameObject->GetName() + "." + std::string(method) +
                           " couldn't be called.");
    return;
  }
  // Passes the table's own key, not the argument, because the queue keeps a pointer to it; map
  // keys stay in place when other methods are added.
  GetWorld().Invocations().Schedule(*this, registered->first, delaySeconds);
}

void Component::CancelInvoke(std::string_view method) {
  GetWorld().Invocations().Cancel(*this, method);
}

void Component::CancelInvoke() {
  GetWorld().Invocations().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view method) const {
  return GetWorld().Invocations().IsPending(*this, method);
}

bool Component::IsInvoking() const {
  return GetWorld().Invocations().AnyPending(*this);
}

bool Component::CallMethod(std::string_view method) {
  auto it = _methods.find(method);
  if (it == _methods.end()) return false;
  // Without the copy, a method that registers its own name again would replace the function while
  // it runs.
  auto call = it->second;  // the method may register others
  call();
  return true;
}

}  // namespace engine
