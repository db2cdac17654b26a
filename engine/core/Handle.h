#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A liveness-checked reference: reads null once its target is destroyed.
// Keep these across frames, never raw pointers.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) {
      const Object* object = target;
      _slot = object->SlotIndex();
      _generation = object->SlotGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const {
    Object* object = ObjectRegistry::Find(_slot, _generation);
    return object ? static_cast<T*>(object) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Live and not marked for destruction.
  bool IsAlive() const {
    T* target = Get();
    return target && !static_cast<const Object*>(target)->IsDestroying();
  }
  void Reset() { _slot = _generation = 0; }

  bool operator==(const Handle& other) const {
    return _slot == other._slot && _generation == other._generation;
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace engine
