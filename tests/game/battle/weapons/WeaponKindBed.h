#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/types/TankType.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"
#include "tests/testkit/match/MatchClient.h"
#include "tests/testkit/match/MatchTestBed.h"

class TankController;

namespace weapons::testing {

// A match of real tanks for the weapon kinds' tests: the first client's tank shoots, the others
// stand where a case puts them, every tank past its spawn invincibility on every copy. Remote calls
// are traced, so a case reads which calls went out and arrived, in order.
class WeaponKindBed {
 public:
  explicit WeaponKindBed(const std::vector<TankType>& types);

  testkit::match::MatchTestBed& Bed() { return _bed; }
  testkit::match::MatchClient& Client(size_t i) { return *_clients.at(i); }
  size_t Count() const { return _clients.size(); }
  bool Ready() const { return _ready; }

  // Puts a client's tank at pos facing `forward` (and its turret along it) and waits until every
  // copy shows it there.
  bool Place(size_t client, const engine::Vector3& pos, const engine::Vector3& forward = {0, 0, 1});
  // Until every copy of every tank reads as vulnerable.
  bool WaitUntilVulnerable();
  // Lets the shooter's weapon cool down and refills its magazine.
  void Rearm(size_t client);

  // The traced calls, in order, whose method is one of `methods`: those any client sent, and those
  // any client received from another (with two clients: what the other copy got, in its order).
  std::vector<std::string> Sent(const std::vector<std::string>& methods) const;
  std::vector<std::string> Received(const std::vector<std::string>& methods) const;
  void ClearTrace();

  // The copy of a networked component on another client, found by its view id.
  template <typename T>
  T* CopyOn(size_t client, const engine::GameObject& object) {
    auto* view = object.GetComponentInParent<platform::room::NetworkView>();
    if (view == nullptr) return nullptr;
    platform::room::NetworkView* copy = Client(client).Room().FindView(view->ViewId());
    return copy != nullptr ? copy->GetGameObject().GetComponent<T>() : nullptr;
  }

 private:
  std::vector<std::string> Traced(const std::string& prefix, const std::string& actorPart,
                                  const std::vector<std::string>& methods) const;

  testkit::match::MatchTestBed _bed;
  std::vector<testkit::match::MatchClient*> _clients;
  engine::LogCapture _trace;
  size_t _traceStart = 0;
  bool _ready = false;
};

}  // namespace weapons::testing
