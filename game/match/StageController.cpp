/*
 * Registers the stage as the current one, resets the shared start indexes and keeps the scene's
 * start points and bushes as handles. Derived stages override GetStartPoint and choose from
 * RedStartPoints or BlueStartPoints, which list only objects that still exist.
 */
#include "game/match/StageController.h"

#include "engine/core/GameObject.h"
#include "game/match/BushZoneController.h"
#include "platform/room/client/RoomClient.h"

void StageController::Awake() {
  _instance = this;
  platform::room::RoomClient& room = GetWorld().Service<platform::room::RoomClient>();
  // Only the master writes the two indexes, so another client entering the scene does not set them
  // back to zero.
  if (room.InRoom() && room.IsMasterClient()) {
    room.SetRoomProperties({{kRedStartIndexKey, int32_t{0}}, {kBlueStartIndexKey, int32_t{0}}});
  }
}

void StageController::OnDestroy() {
  // A newer stage may have registered itself already; its entry must not be cleared.
  if (_instance == this) _instance = nullptr;
}

void StageController::SetStartPoints(std::vector<engine::GameObject*> red,
                                     std::vector<engine::GameObject*> blue) {
  _redTeamStartPoint.assign(red.begin(), red.end());
  _blueTeamStartPoint.assign(blue.begin(), blue.end());
}

void StageController::SetBushZones(std::vector<BushZoneController*> bushZones) {
  _bushZone.assign(bushZones.begin(), bushZones.end());
}

std::vector<BushZoneController*> StageController::GetBushZoneArr() const {
  std::vector<BushZoneController*> out;
  for (const auto& bush : _bushZone) {
    if (bush) out.push_back(bush.Get());
  }
  return out;
}

engine::Transform* StageController::GetStartPoint(uint8_t /*team*/) {
  return nullptr;
}

std::vector<engine::Transform*> StageController::RedStartPoints() const {
  return Live(_redTeamStartPoint);
}

std::vector<engine::Transform*> StageController::BlueStartPoints() const {
  return Live(_blueTeamStartPoint);
}

// Keeps the order but closes gaps: if the first of three points is gone, the second moves to index
// 0.
std::vector<engine::Transform*> StageController::Live(
    const std::vector<engine::Handle<engine::GameObject>>& points) {
  std::vector<engine::Transform*> out;
  for (const auto& point : points) {
    if (point) out.push_back(&point->GetTransform());
  }
  return out;
}
