/*
 * Climbs from a transform to its root, folding each address and change count into order-dependent
 * hashes that callers can compare with ones saved earlier.
 */
#include "engine/physics/bullet/ChainSignature.h"

#include "engine/core/Transform.h"

namespace engine::physicsimpl {
namespace {
uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash;
}
}  // namespace

ChainSignature ChainSignature::Read(const Transform& from, const Transform* stop) {
  ChainSignature signature;
  bool belowStop = true;
  for (const Transform* t = &from; t; t = t->Parent()) {
    // Tested before hashing so `stop` itself stays out of local; a null `stop` never matches,
    // which makes local equal world.
    if (t == stop) belowStop = false;
    auto address = reinterpret_cast<uintptr_t>(t);
    signature.structure = Mix(signature.structure, address);
    uint64_t counted = Mix(address, t->ChangeCount());
    signature.world = Mix(signature.world, counted);
    if (belowStop) signature.local = Mix(signature.local, counted);
  }
  return signature;
}

}  // namespace engine::physicsimpl
