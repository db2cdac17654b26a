#pragma once

#include <deque>
#include <string>

#include "platform/room/client/RoomLink.h"

namespace platform::room {

// The service as offline mode plays it, inside the client: it is "connected" at once, every join
// or create makes a local room of which this client (actor 1) is the only member and master, and
// it answers each request the way roomd would answer a room of one. Nothing leaves the process.
class OfflineLink : public RoomLink {
 public:
  static constexpr int32_t kLocalActor = 1;
  static constexpr const char* kRoomName = "offline room";

  OfflineLink();

  bool Send(const protocol::ToServer::Message& message) override;
  bool SendStreams(std::span<const protocol::StreamEntry>) override { return true; }
  void Service() override {}
  void Flush() override {}
  bool Idle() const override { return true; }
  void Disconnect() override;
  std::optional<RoomEvent> Poll() override;
  uint32_t RoundTripTimeMs() const override { return 0; }

 private:
  void Answer(const protocol::ToServer::Message& message);
  void Join(const std::string& name, uint8_t maxPlayers, const protocol::Properties& properties,
            const std::vector<std::string>& lobbyProperties);

  std::deque<RoomEvent> _events;
  std::string _nickName;
  bool _inRoom = false;
  bool _disconnected = false;
};

}  // namespace platform::room
