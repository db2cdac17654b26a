/*
 * Gives every Object a numbered slot in a process-wide registry, so that a slot and generation
 * pair can be checked for a live target. Construction claims a slot and destruction releases it
 * for reuse with a higher generation.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  // Starts at 1, so a handle's default generation of 0 does not match a fresh slot.
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
  std::vector<uint32_t> free;
  size_t live = 0;
  uint64_t nextInstanceId = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  ObjectRegistry::Add(this, _slot, _generation);
  _instanceId = TheRegistry().nextInstanceId++;
}

// Runs after the derived destructors, so handles still find the object while those execute.
Object::~Object() {
  ObjectRegistry::Remove(_slot);
}

Object* ObjectRegistry::Find(uint32_t slot, uint32_t generation) {
  auto& slots = TheRegistry().slots;
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const Slot& entry = slots[slot];
  return entry.generation == generation ? entry.object : nullptr;
}

size_t ObjectRegistry::LiveCount() {
  return TheRegistry().live;
}

// Reuses the most recently freed slot before growing the table.
void ObjectRegistry::Add(Object* object, uint32_t& slot, uint32_t& generation) {
  Registry& registry = TheRegistry();
  if (registry.free.empty()) {
    registry.slots.push_back(Slot{});
    slot = static_cast<uint32_t>(registry.slots.size() - 1);
  } else {
    slot = registry.free.back();
    registry.free.pop_back();
  }
  registry.slots[slot].object = object;
  generation = registry.slots[slot].generation;
  ++registry.live;
}

void ObjectRegistry::Remove(uint32_t slot) {
  Registry& registry = TheRegistry();
  Slot& entry = registry.slots[slot];
  entry.object = nullptr;
  // If slot 5 dies at generation 1, its next object gets generation 2, and Find(5, 1) returns
  // null.
  ++entry.generation;
  registry.free.push_back(slot);
  --registry.live;
}

}  // namespace engine
