#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "tools/roomd/Relay.h"
#include "tools/roomd/Room.h"

namespace roomd {

// Every room, partitioned by app version: clients of different versions never see each other's
// rooms. A room lives while it has members.
class RoomDirectory {
 public:
  explicit RoomDirectory(Relay& relay) : _relay(relay) {}

  // The oldest room of the version that matches; null when none does.
  Room* FindForRandomJoin(const std::string& version, const platform::room::protocol::Properties& expected,
                          uint8_t maxPlayers);
  Room* Find(const std::string& version, const std::string& name);
  // Null when the name is taken. An empty name gets a fresh one.
  Room* Create(RoomSettings settings);
  void RemoveIfEmpty(Room* room);
  size_t RoomCount() const;

 private:
  using Partition = std::map<std::string, std::unique_ptr<Room>, std::less<>>;

  std::string FreshName(const Partition& partition) const;

  Relay& _relay;
  std::map<std::string, Partition, std::less<>> _partitions;
  uint64_t _nextSerial = 1;
};

}  // namespace roomd
