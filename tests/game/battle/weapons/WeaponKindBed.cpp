/*
 * Sets up a running match for the weapon kinds' tests, moves its tanks and turns the room's log
 * into lists of remote calls. The constructor starts the match, raises the log level and waits for
 * the tanks to become vulnerable; a case should check Ready before using the clients. Tanks are
 * moved on their owner's client, and the bed then steps until the other copies agree. Calls are
 * read from the captured log, starting at the mark that ClearTrace last set.
 */
#include "tests/game/battle/weapons/WeaponKindBed.h"

#include <algorithm>

#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/weapons/TankWeaponController.h"
#include "platform/room/client/RoomLogLevel.h"

namespace weapons::testing {

namespace {
// Copies read positions from the unreliable stream; under load it may lag far behind.
constexpr int kStreamBudget = 900;
}  // namespace

WeaponKindBed::WeaponKindBed(const std::vector<TankType>& types) {
  _clients = _bed.StartMatch(types);
  // With fewer clients than asked for, _ready stays false and nothing is waited for.
  if (_clients.size() != types.size()) return;
  for (testkit::match::MatchClient* client : _clients)
    client->Room().SetLogLevel(platform::room::RoomLogLevel::Full);
  _bed.StepSeconds(1.6f);
  _ready = WaitUntilVulnerable();
}

bool WeaponKindBed::Place(size_t client, const engine::Vector3& pos, const engine::Vector3& forward) {
  testkit::match::MatchClient& owner = Client(client);
  TankController* tank = owner.MyTank();
  owner.In([&] {
    tank->GetTransform().SetPositionAndRotation(pos, engine::Quaternion::LookRotation(forward));
    tank->SetTurretDirection(forward);
  });
  return _bed.StepUntil(
      [&] {
        for (size_t i = 0; i < _clients.size(); ++i) {
          // The owner's client has the tank itself; the others have a copy, which is null until it
          // exists there.
          TankController* copy = i == client ? tank : Client(i).CopyOf(tank);
          if (copy == nullptr || engine::Vector3::Distance(copy->GetTransform().Position(), pos) > 0.05f)
            return false;
          const engine::Transform* turret = copy->GetTankModel()->GetTurretTransform();
          // 0.999 allows about 2.5 degrees between the turret and the wanted direction.
          if (engine::Vector3::Dot(turret->Forward(), forward.Normalized()) < 0.999f) return false;
        }
        return true;
      },
      kStreamBudget);
}

bool WeaponKindBed::WaitUntilVulnerable() {
  return _bed.StepUntil(
      [&] {
        for (testkit::match::MatchClient* viewer : _clients) {
          // Checks each viewer against each owner, nine pairs for three clients, because
          // invincibility can end later on a copy than on its owner.
          for (testkit::match::MatchClient* owner : _clients) {
            TankController* copy = viewer == owner ? owner->MyTank() : viewer->CopyOf(owner->MyTank());
            if (copy == nullptr || copy->GetIsInvincible()) return false;
          }
        }
        return true;
      },
      kStreamBudget);
}

void WeaponKindBed::Rearm(size_t client) {
  // 0.6 s is longer than the 0.5 s shot interval.
  _bed.StepSeconds(0.6f);
  testkit::match::MatchClient& owner = Client(client);
  owner.In([&] { owner.MyTank()->GetTankWeapon()->ReloadPrimaryWeapon(); });
}

void WeaponKindBed::ClearTrace() {
  // Moves the starting point and keeps the captured lines.
  _traceStart = _trace.Lines().size();
}

std::vector<std::string> WeaponKindBed::Traced(const std::string& prefix, const std::string& actorPart,
                                               const std::vector<std::string>& methods) const {
  std::vector<std::string> out;
  const auto& lines = _trace.Lines();
  for (size_t i = _traceStart; i < lines.size(); ++i) {
    const std::string& message = lines[i].message;
    if (lines[i].tag != "room" || message.rfind(prefix, 0) != 0) continue;
    if (!actorPart.empty() && message.find(actorPart) == std::string::npos) continue;
    const size_t start = prefix.size();
    // For "sent remote call RpcAddDamage ..." the name starts at position 17 and runs to the next
    // space, or to the end of the message if there is none.
    const std::string method = message.substr(start, message.find(' ', start) - start);
    if (std::find(methods.begin(), methods.end(), method) != methods.end()) out.push_back(method);
  }
  return out;
}

std::vector<std::string> WeaponKindBed::Sent(const std::vector<std::string>& methods) const {
  return Traced("sent remote call ", {}, methods);
}

std::vector<std::string> WeaponKindBed::Received(const std::vector<std::string>& methods) const {
  return Traced("received remote call ", {}, methods);
}

}  // namespace weapons::testing
