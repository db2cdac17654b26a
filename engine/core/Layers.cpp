/*
 * Translates between layer names and layer numbers through one fixed table, and builds bit masks
 * from names. A name's position in the table is its layer number, and GetMask relies on
 * NameToLayer for each name it is given.
 */
#include "engine/core/Layers.h"

namespace engine {
namespace {

// The order must match the constants in Layers.h. Sixteen entries are listed; the array fills
// layers 16 to 31 with empty views.
constexpr std::array<std::string_view, Layers::kCount> kNames = {"Default",
                                                                 "TransparentFX",
                                                                 "Ignore Raycast",
                                                                 "",
                                                                 "Water",
                                                                 "UI",
                                                                 "",
                                                                 "",
                                                                 "Ground",
                                                                 "BulletOnlyFloor",
                                                                 "MyTeamPlayer",
                                                                 "EnemyTeamPlayer",
                                                                 "BulletOnlyEnemyTeam",
                                                                 "BulletOnlyMyTeam",
                                                                 "ShieldOnlyMyTeamBullet",
                                                                 "ShieldOnlyEnemyBullet"};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Without this check an empty name would match the first unnamed layer instead of being unknown.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (kNames[i] == name) return i;
  }
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return kNames[layer];
}

// For "Water" and "UI" the layers are 4 and 5, so the mask is 16 | 32 = 48. Repeated names change
// nothing.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) {
    int layer = NameToLayer(name);
    // The shifted value is unsigned so that layer 31 can use the top bit.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
