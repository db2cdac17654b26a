/*
 * Chooses start points and spreads pickups to the clients by remote calls. A Pop method only
 * sends; the copy is made in Receive, on each client the call reaches. The random throw is drawn
 * once by the sender, so the copies start with the same position and velocity. GetStartPoint moves
 * the room's start index on, but draws the point itself at random and tests it with a ray.
 */
#include "game/match/FreeForAllStageController.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/match/CrownController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"
#include "platform/room/client/RpcCall.h"

namespace {

constexpr const char* kStageTag = "stage";

bool IsFinite(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

FreeForAllStageController::FreeForAllStageController() : FreeForAllStageController(Pickups{}) {}

FreeForAllStageController::FreeForAllStageController(Pickups pickups)
    : StageController(GameMode::FreeForAll), _pickups(std::move(pickups)) {
  // The names registered here must match those the Pop methods send, or a call finds no handler.
  RegisterPops();
}

void FreeForAllStageController::Awake() {
  StageController::Awake();
}

void FreeForAllStageController::RegisterPops() {
  // Pairs each call with a pointer to a member of Pickups. The handler reads the path through it
  // when the call arrives, so one loop serves all four kinds.
  const std::pair<const char*, std::string Pickups::*> pops[] = {
      {"RpcPopCrown", &Pickups::crown},
      {"RpcPopMediKit", &Pickups::mediKit},
      {"RpcPopHealingOrb", &Pickups::healingOrb},
      {"RpcPopGold", &Pickups::gold},
  };
  for (const auto& [rpc, pickup] : pops) {
    RegisterRpc(rpc, [this, pickup](const platform::room::RpcCall& call, engine::Vector3 pos,
                                    engine::Vector3 dir) { Receive(call, _pickups.*pickup, pos, dir); });
  }
  // This call carries no direction: each client supplies the same constant, straight up at 4.
  RegisterRpc("RpcPopBigCrown", [this](const platform::room::RpcCall& call, engine::Vector3 pos) {
    Receive(call, _pickups.bigCrown, pos, kBigCrownThrow);
  });
}

engine::Transform* FreeForAllStageController::GetStartPoint(uint8_t /*team*/) {
  // Comes before the test for points, so inside a room the index is written even when the stage
  // has none.
  WriteStartPointIndices();
  std::vector<engine::Transform*> points = RedStartPoints();
  if (points.empty()) {
    engine::Log::Warning(kStageTag, "No Start Point");
    return nullptr;
  }
  std::vector<engine::Transform*> candidates = points;
  // Drawn points are removed, so each is tried at most once and the loop ends after as many rays
  // as there are points.
  while (!candidates.empty()) {
    const int drawn = engine::Random::Range(0, static_cast<int>(candidates.size()));
    engine::Transform* candidate = candidates[drawn];
    candidates.erase(candidates.begin() + drawn);
    // The ray starts 5 above the point and is 100 long, so it reaches 95 below it. Starting above
    // lets it meet whatever stands on the point before the ground.
    const engine::Vector3 origin = candidate->Position() + engine::Vector3(0, kStartRayRise, 0);
    if (auto hit = engine::Physics::Raycast(origin, {0, -1, 0}, kStartRayLength)) {
      const std::string& tag = hit->collider->GetGameObject().GetTag();
      engine::Log::Info(kStageTag, tag);
      // The point is free when the first thing hit is tagged "WallTag". Another tag, or no hit at
      // all, moves on to the next candidate.
      if (tag == "WallTag") return candidate;
    }
    engine::Log::Info(kStageTag, "Already Spawn Point");
  }
  engine::Log::Info(kStageTag, "No Start Point");
  // When no point is free the first one is used all the same, so callers get null only from a
  // stage without points.
  return points.front();
}

// The red index runs 1, 2, ... and back to 1 past the last point; the blue one stays 0.
void FreeForAllStageController::WriteStartPointIndices() {
  platform::room::RoomClient& room = GetWorld().Service<platform::room::RoomClient>();
  const platform::room::Room* current = room.CurrentRoom();
  if (current == nullptr) return;
  int32_t index = 0;
  const auto& properties = current->CustomProperties();
  if (auto found = properties.find(kRedStartIndexKey); found != properties.end()) {
    // A missing property, or one of another type, counts as 0, so the index written is 1.
    if (const auto* stored = found->second.Get<int32_t>()) index = *stored;
  }
  ++index;
  // With 4 points a stored 3 becomes 4, and a stored 4 becomes 5 and wraps to 1.
  if (index > static_cast<int32_t>(RedStartPoints().size())) index = 1;
  room.SetRoomProperties({{kRedStartIndexKey, index}, {kBlueStartIndexKey, int32_t{0}}});
}

engine::Vector3 FreeForAllStageController::RandomThrow() {
  const engine::Vector2 c = engine::Random::InsideUnitCircle();
  const auto k = static_cast<float>(engine::Random::Range(5, 10));
  // k is a whole number from 5 to 9, so the upward speed lies between 1.5 and 2.7. A c of (0.6, 0)
  // with k 5 gives (3, 1.5, 0).
  return {c.x * k, 0.3f * k, c.y * k};
}

void FreeForAllStageController::PopCrown(const engine::Vector3& pos) {
  GetNetworkView()->Rpc("RpcPopCrown", platform::room::protocol::RpcTarget::All, pos, RandomThrow());
}

void FreeForAllStageController::PopMediKit(const engine::Vector3& pos) {
  GetNetworkView()->Rpc("RpcPopMediKit", platform::room::protocol::RpcTarget::All, pos, RandomThrow());
}

void FreeForAllStageController::PopupHealingOrb(const engine::Vector3& pos) {
  GetNetworkView()->Rpc("RpcPopHealingOrb", platform::room::protocol::RpcTarget::All, pos, RandomThrow());
}

void FreeForAllStageController::PopGold(const engine::Vector3& pos) {
  GetNetworkView()->Rpc("RpcPopGold", platform::room::protocol::RpcTarget::All, pos, RandomThrow());
}

void FreeForAllStageController::PopBigCrown(const engine::Vector3& pos) {
  GetNetworkView()->Rpc("RpcPopBigCrown", platform::room::protocol::RpcTarget::AllViaServer, pos);
}

void FreeForAllStageController::Receive(const platform::room::RpcCall& call, const std::string& pickup,
                                        const engine::Vector3& pos, const engine::Vector3& dir) {
  // Tested before the copy is made, so a dropped call leaves no object behind and no such value
  // reaches the physics.
  if (!IsFinite(pos) || !IsFinite(dir)) {
    engine::Log::Warning(kStageTag, std::string(call.Method()) + " with a non-finite vector dropped");
    return;
  }
  engine::GameObject* copy = GetWorld().Templates().Instantiate(pickup, pos);
  if (copy == nullptr) {
    engine::Log::Warning(kStageTag, "no pick-up template " + pickup);
    return;
  }
  // A template without a CrownController still appears at pos, but is not thrown.
  if (auto* crown = copy->GetComponent<CrownController>()) crown->Pop(dir);
}
