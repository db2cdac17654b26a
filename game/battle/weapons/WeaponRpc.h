#pragma once

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "platform/room/client/RpcCall.h"

// Checks the weapons' remote-call receivers share: the calls a weapon's owner sends to all run only
// when the sender owns the object, and positions from peers must be finite.
class WeaponRpc {
 public:
  static bool FromOwner(const platform::room::RpcCall& call) {
    if (call.SentByOwner()) return true;
    engine::Log::Warning("[[Weapon]] " + std::string(call.Method()) + " dropped: actor " +
                         std::to_string(call.Sender().ActorNumber()) + " does not own it");
    return false;
  }
  static bool IsFinite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  }
  // A call from the owner with a finite position.
  static bool FromOwner(const platform::room::RpcCall& call, const engine::Vector3& pos) {
    if (!FromOwner(call)) return false;
    if (IsFinite(pos)) return true;
    engine::Log::Warning("[[Weapon]] " + std::string(call.Method()) + " dropped: position not finite");
    return false;
  }
};
