#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named physics and render layers of the project.
class Layers {
 public:
  static constexpr int kCount = 32;

  static constexpr int Default = 0;
  static constexpr int TransparentFX = 1;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Water = 4;
  static constexpr int UI = 5;
  static constexpr int Ground = 8;
  static constexpr int BulletOnlyFloor = 9;
  static constexpr int MyTeamPlayer = 10;
  static constexpr int EnemyTeamPlayer = 11;
  static constexpr int BulletOnlyEnemyTeam = 12;
  static constexpr int BulletOnlyMyTeam = 13;
  static constexpr int ShieldOnlyMyTeamBullet = 14;
  static constexpr int ShieldOnlyEnemyBullet = 15;

  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or one out of range.
  static std::string_view LayerToName(int layer);
  // Bits of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t kEverything = 0xFFFFFFFFu;
  // Every layer but "Ignore Raycast".
  static constexpr uint32_t kDefaultRaycastMask = ~(1u << IgnoreRaycast);
};

}  // namespace engine
