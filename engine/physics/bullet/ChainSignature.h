#pragma once

#include <cstdint>

namespace engine {
class Transform;
}

namespace engine::physicsimpl {

// Fingerprints of a transform and its ancestors, read to spot what game code changed between steps.
struct ChainSignature {
  uint64_t structure = 0;  // which transforms form the chain: changes when a parent changes
  uint64_t local = 0;      // their change counts from `from` up to, not including, `stop`
  uint64_t world = 0;      // their change counts up to the root

  static ChainSignature Read(const Transform& from, const Transform* stop);
};

}  // namespace engine::physicsimpl
