/*
 * Answers which layers collide from a table built at compile time, one row of bits per layer. Bit
 * b of row a says whether a meets b. Unrestricted layers share a default row, and the restricted
 * ones list their partners explicitly.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <array>

#include "engine/core/Layers.h"

namespace engine {
namespace {

constexpr uint32_t Bit(int layer) {
  // The unsigned 1 keeps the shift well defined up to layer 31.
  return 1u << layer;
}

// Layers with a row of their own meet only what their row names; every other layer meets the open ones.
constexpr uint32_t kRestricted = Bit(Layers::BulletOnlyFloor) | Bit(Layers::MyTeamPlayer) |
                                 Bit(Layers::EnemyTeamPlayer) | Bit(Layers::BulletOnlyEnemyTeam) |
                                 Bit(Layers::BulletOnlyMyTeam) | Bit(Layers::ShieldOnlyMyTeamBullet) |
                                 Bit(Layers::ShieldOnlyEnemyBullet);
constexpr uint32_t kOpen = ~kRestricted;
constexpr uint32_t kFloors = Bit(Layers::Default) | Bit(Layers::Ground);

// The one table of the project's layer collisions.
constexpr std::array<uint32_t, Layers::kCount> kMeets = [] {
  std::array<uint32_t, Layers::kCount> rows{};
  // Must come first: the assignments below overwrite the default row for particular layers.
  rows.fill(kOpen);
  // Floors stay open and also meet both player layers and both bullet layers. They leave out
  // BulletOnlyFloor and the two shield layers.
  rows[Layers::Default] = rows[Layers::Ground] =
      kOpen | Bit(Layers::MyTeamPlayer) | Bit(Layers::EnemyTeamPlayer) | Bit(Layers::BulletOnlyEnemyTeam) |
      Bit(Layers::BulletOnlyMyTeam);
  rows[Layers::BulletOnlyFloor] = Bit(Layers::BulletOnlyEnemyTeam) | Bit(Layers::BulletOnlyMyTeam);
  rows[Layers::MyTeamPlayer] =
      Bit(Layers::MyTeamPlayer) | Bit(Layers::EnemyTeamPlayer) | kFloors | Bit(Layers::BulletOnlyMyTeam);
  rows[Layers::EnemyTeamPlayer] =
      Bit(Layers::MyTeamPlayer) | Bit(Layers::EnemyTeamPlayer) | kFloors | Bit(Layers::BulletOnlyEnemyTeam);
  // Each bullet layer meets one player layer, one shield layer and all the floors, including
  // BulletOnlyFloor.
  rows[Layers::BulletOnlyEnemyTeam] = Bit(Layers::EnemyTeamPlayer) | Bit(Layers::ShieldOnlyMyTeamBullet) |
                                      kFloors | Bit(Layers::BulletOnlyFloor);
  rows[Layers::BulletOnlyMyTeam] =
      Bit(Layers::MyTeamPlayer) | Bit(Layers::ShieldOnlyEnemyBullet) | kFloors | Bit(Layers::BulletOnlyFloor);
  rows[Layers::ShieldOnlyMyTeamBullet] = Bit(Layers::BulletOnlyEnemyTeam);
  rows[Layers::ShieldOnlyEnemyBullet] = Bit(Layers::BulletOnlyMyTeam);
  return rows;
}();

// Compares each pair in both directions. Adding a layer to one row without changing its partner's
// row makes the assertion below fail the build.
constexpr bool IsSymmetric() {
  for (int a = 0; a < Layers::kCount; ++a) {
    for (int b = 0; b < Layers::kCount; ++b) {
      if (((kMeets[a] >> b) & 1u) != ((kMeets[b] >> a) & 1u)) return false;
    }
  }
  return true;
}
static_assert(IsSymmetric(), "the layer collision matrix must be symmetric");

bool InRange(int layer) {
  return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

bool LayerCollisionMatrix::Meets(int a, int b) {
  // The range tests must run first, since a bad layer would index outside the table or shift by an
  // invalid amount.
  return InRange(a) && InRange(b) && ((kMeets[a] >> b) & 1u) != 0;
}

// A layer out of range gets an empty mask and so meets nothing, in line with Meets.
uint32_t LayerCollisionMatrix::MaskOf(int layer) {
  return InRange(layer) ? kMeets[layer] : 0;
}

}  // namespace engine
