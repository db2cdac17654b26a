/*
 * Tracks which objects and views are live in a room and decides who may create, destroy or write
 * them. The checks change nothing; Add and Remove apply a change without repeating them, so a
 * caller checks first. A second map leads from each created view to its object's id, and both maps
 * have to change together.
 */
#include "tools/roomd/RoomObjects.h"

#include "platform/room/protocol/ViewIds.h"
#include "tools/roomd/ServerLimits.h"

namespace roomd {

using platform::room::protocol::ViewIds;

const char* RoomObjects::CheckCreate(const std::vector<int32_t>& viewIds, int32_t actor,
                                     bool isMaster) const {
  if (viewIds.empty() || viewIds.size() > ServerLimits::kMaxViewsPerObject) return "bad number of views";
  // The first id sets the kind for the whole list, so a mix of room and actor views is refused.
  bool roomObject = ViewIds::IsRoomObject(viewIds.front());
  if (roomObject && !isMaster) return "only the master creates room objects";
  std::set<int32_t> seen;
  for (int32_t id : viewIds) {
    if (!ViewIds::IsValid(id)) return "invalid view id";
    bool inRange = roomObject ? ViewIds::IsRoomObject(id) : ViewIds::ActorOf(id) == actor;
    if (!inRange) return "view id outside the creator's range";
    if (!seen.insert(id).second) return "view id listed twice";
    if (_objectOfView.contains(id)) return "view id in use";
  }
  return nullptr;
}

void RoomObjects::Add(int32_t ownerActor, const std::vector<int32_t>& viewIds) {
  for (int32_t id : viewIds) _objectOfView[id] = viewIds.front();
  _objects[viewIds.front()] = ObjectRecord{ownerActor, viewIds};
}

const char* RoomObjects::CheckDestroy(int32_t objectId, int32_t actor, bool isMaster) const {
  if (ViewIds::IsSceneObject(objectId)) {
    if (_destroyedSceneViews.contains(objectId)) return "scene object already destroyed";
    return isMaster ? nullptr : "only the master destroys scene objects";
  }
  auto it = _objects.find(objectId);
  if (it == _objects.end()) return "no such object";
  int32_t owner = it->second.ownerActor;
  bool allowed = owner == 0 ? isMaster : owner == actor;
  return allowed ? nullptr : "object not the sender's";
}

std::vector<int32_t> RoomObjects::Remove(int32_t objectId) {
  if (ViewIds::IsSceneObject(objectId)) {
    _destroyedSceneViews.insert(objectId);
    return {objectId};
  }
  auto it = _objects.find(objectId);
  if (it == _objects.end()) return {};
  // Moved out before the erase destroys the record, because the view index still has to be
  // cleaned.
  std::vector<int32_t> views = std::move(it->second.viewIds);
  _objects.erase(it);
  for (int32_t id : views) _objectOfView.erase(id);
  return views;
}

std::optional<int32_t> RoomObjects::ObjectOf(int32_t viewId) const {
  if (ViewIds::IsSceneObject(viewId)) {
    if (_destroyedSceneViews.contains(viewId)) return std::nullopt;
    return viewId;
  }
  auto it = _objectOfView.find(viewId);
  if (it == _objectOfView.end()) return std::nullopt;
  return it->second;
}

bool RoomObjects::CanWrite(int32_t viewId, int32_t actor, bool isMaster) const {
  std::optional<int32_t> object = ObjectOf(viewId);
  if (!object) return false;
  if (ViewIds::IsSceneObject(*object)) return isMaster;
  // The lookup cannot miss: ObjectOf takes created ids from the view index, which Add and Remove
  // keep in step with _objects.
  int32_t owner = _objects.at(*object).ownerActor;
  return owner == 0 ? isMaster : owner == actor;
}

// Returns a copy of the ids, so a caller can Remove each one while going through them. Actor 0
// gives the room's own objects.
std::vector<int32_t> RoomObjects::ObjectsOwnedBy(int32_t actor) const {
  std::vector<int32_t> ids;
  for (const auto& [id, record] : _objects) {
    if (record.ownerActor == actor) ids.push_back(id);
  }
  return ids;
}

void RoomObjects::Clear() {
  _objects.clear();
  _objectOfView.clear();
  // With this set empty, every scene view counts as live again.
  _destroyedSceneViews.clear();
}

}  // namespace roomd
