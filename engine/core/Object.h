#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Base of everything a handle can name: game objects and components.
// Each live object holds a registry slot; the slot's generation changes when it dies,
// so every handle to it then reads null.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return _slot; }
  uint32_t SlotGeneration() const { return _generation; }
  // Unique for the run; never reused.
  uint64_t InstanceId() const { return _instanceId; }

  // Marked for destruction; skipped by every later callback, freed at the end of the frame.
  bool IsDestroying() const { return _destroying; }

 protected:
  friend class World;
  bool _destroying = false;

 private:
  uint32_t _slot;
  uint32_t _generation;
  uint64_t _instanceId;
};

// Looks up live objects by slot and generation.
class ObjectRegistry {
 public:
  static Object* Find(uint32_t slot, uint32_t generation);
  static size_t LiveCount();

 private:
  friend class Object;
  static void Add(Object* object, uint32_t& slot, uint32_t& generation);
  static void Remove(uint32_t slot);
};

}  // namespace engine
