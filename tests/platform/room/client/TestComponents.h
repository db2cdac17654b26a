#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/room/client/NetworkBehaviour.h"
#include "platform/room/client/RoomCallbacks.h"

namespace platform::room::testing {

// Receives the remote calls "Ping" and "Marker" (one int each) and keeps them in arrival order.
class Probe : public NetworkBehaviour {
 public:
  struct Call {
    std::string method;
    int32_t value;
    int32_t sender;
    bool fromOwner;
  };

  Probe();
  int Count(const std::string& method) const;
  bool HasMarker(int32_t value) const;

  std::vector<Call> calls;
};

// Streams three fields in a fixed order: an int, a float and a text.
class StateProbe : public NetworkBehaviour {
 public:
  void OnWriteState(StateWriter& writer) override;
  void OnReadState(StateReader& reader) override;

  int32_t counter = 0;
  float speed = 0;
  std::string label;
  int writes = 0;
  int reads = 0;
  bool readFailed = false;
};

// Reads a StateProbe's stream as (int, int, text): the second field is of the wrong kind.
class MisreadingProbe : public StateProbe {
 public:
  void OnReadState(StateReader& reader) override;
};

// Writes down every room notice, as a short line ("connected", "entered 2", ...).
class NoticeRecorder : public engine::Component, public RoomCallbacks {
 public:
  void OnConnectedToMaster() override;
  void OnJoinRandomFailed(protocol::ErrorCode code, const std::string& message) override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(protocol::ErrorCode code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnPlayerEnteredRoom(const RoomPlayer& player) override;
  void OnPlayerLeftRoom(const RoomPlayer& player) override;
  void OnMasterClientSwitched(const RoomPlayer& newMaster) override;
  void OnRoomPropertiesUpdate(const protocol::Properties& changed) override;
  void OnPlayerPropertiesUpdate(const RoomPlayer& player, const protocol::Properties& changed) override;
  void OnDisconnected(DisconnectCause cause) override;

  bool Has(const std::string& notice) const;
  int Count(const std::string& notice) const;

  std::vector<std::string> notices;
  // Runs after each notice is written down, with its line (a test's next step).
  std::function<void(const std::string&)> onNotice;

 private:
  void Add(std::string notice);
};

}  // namespace platform::room::testing
