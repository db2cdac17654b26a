#include "game/battle/weapons/WeaponAim.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "game/battle/tank/TankController.h"
#include "game/match/PropHealthController.h"

namespace {

template <class T>
T* Nearest(const std::vector<engine::Handle<T>>& list, const engine::Vector3& from) {
  T* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const engine::Handle<T>& entry : list) {
    T* item = entry.Get();
    if (item == nullptr) continue;
    const float distance = engine::Vector3::Distance(from, item->GetTransform().Position());
    if (distance < bestDistance) {
      best = item;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

TankController* WeaponAim::NearestTank(const std::vector<engine::Handle<TankController>>& tanks,
                                       const engine::Vector3& from) {
  return Nearest(tanks, from);
}

PropHealthController* WeaponAim::NearestProp(const std::vector<engine::Handle<PropHealthController>>& props,
                                             const engine::Vector3& from) {
  return Nearest(props, from);
}
