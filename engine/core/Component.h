#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// Base of every behaviour attached to a game object.
//
// Lifecycle, in this order for each component:
//   Awake      once, when the object is first active (all components of one instantiation
//              or scene build are created before any Awake runs; a disabled component is
//              still awoken);
//   OnEnable   each time it becomes enabled and active;
//   Start      once, before its first Update or FixedUpdate, only while enabled and active;
//   FixedUpdate, contact callbacks (physics steps), Update, LateUpdate (each frame);
//   OnDisable  each time it stops being enabled and active;
//   OnDestroy  once, at the end of the frame it was destroyed in.
// Within a phase, components run in the order they were added, unless ExecutionOrder()
// says otherwise (lower first). Contact callbacks reach disabled components too.
class Component : public Object {
 public:
  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Lower runs earlier in every phase; read once, when the component is added.
  virtual int ExecutionOrder() const { return 0; }

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // Timed routines: they stop when the object is deactivated or destroyed, not when this
  // component is disabled. Starting one on an inactive object is refused with a warning.
  RoutineHandle StartCoroutine(Routine routine, std::string name = {});
  void StopCoroutine(RoutineHandle handle);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

  // Delayed calls by method name: a method registered once, run after a scaled delay.
  // They keep running while disabled or inactive and end with the object.
  void RegisterMethod(std::string name, std::function<void()> method);
  void Invoke(std::string_view method, float delaySeconds);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;
  // Runs a registered method now; false when none has that name.
  bool CallMethod(std::string_view method);

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;

  GameObject* _gameObject = nullptr;
  uint64_t _sequence = 0;
  int _order = 0;
  bool _enabled = true;
  bool _awoken = false;
  bool _enableNotified = false;
  bool _started = false;
  std::map<std::string, std::function<void()>, std::less<>> _methods;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
}  // namespace engine
