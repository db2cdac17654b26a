/*
 * Keeps the rooms in one name-keyed map per version text, so lookups never cross versions. Serials
 * come from a single counter, which makes a lower serial mean an older room. The directory owns
 * the rooms: the pointers it hands out dangle once RemoveIfEmpty has erased the room.
 */
#include "tools/roomd/RoomDirectory.h"

namespace roomd {

using platform::room::protocol::Properties;

Room* RoomDirectory::FindForRandomJoin(const std::string& version, const Properties& expected,
                                       uint8_t maxPlayers) {
  auto partition = _partitions.find(version);
  if (partition == _partitions.end()) return nullptr;
  Room* oldest = nullptr;
  for (auto& [name, room] : partition->second) {
    // The map runs in name order, so age has to be compared: if "a" has serial 7 and "b" serial 3
    // and both match, "b" wins.
    if (room->Matches(expected, maxPlayers) && (oldest == nullptr || room->Serial() < oldest->Serial())) {
      oldest = room.get();
    }
  }
  return oldest;
}

Room* RoomDirectory::Find(const std::string& version, const std::string& name) {
  auto partition = _partitions.find(version);
  if (partition == _partitions.end()) return nullptr;
  auto it = partition->second.find(name);
  return it == partition->second.end() ? nullptr : it->second.get();
}

Room* RoomDirectory::Create(RoomSettings settings) {
  Partition& partition = _partitions[settings.version];
  if (settings.name.empty()) settings.name = FreshName(partition);
  if (partition.contains(settings.name)) return nullptr;
  // Copied now because settings is moved into the room before the map key is needed.
  std::string name = settings.name;
  auto room = std::make_unique<Room>(_nextSerial++, std::move(settings), _relay);
  Room* created = room.get();
  partition.emplace(std::move(name), std::move(room));
  return created;
}

void RoomDirectory::RemoveIfEmpty(Room* room) {
  if (!room->Empty()) return;
  auto partition = _partitions.find(room->Version());
  if (partition == _partitions.end()) return;
  std::string name = room->Name();  // the room dies inside erase
  partition->second.erase(name);
  if (partition->second.empty()) _partitions.erase(partition);
}

size_t RoomDirectory::RoomCount() const {
  size_t count = 0;
  for (const auto& [version, partition] : _partitions) count += partition.size();
  return count;
}

std::string RoomDirectory::FreshName(const Partition& partition) const {
  // Starts at the serial the new room will get and steps past taken names: with 5 next and
  // "room-5" present, it gives "room-6".
  for (uint64_t n = _nextSerial;; ++n) {
    std::string name = "room-" + std::to_string(n);
    if (!partition.contains(name)) return name;
  }
}

}  // namespace roomd
