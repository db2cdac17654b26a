#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace roomd {

// A networked object created at run time; its id is its first view id.
struct ObjectRecord {
  int32_t ownerActor = 0;  // 0: owned by the room
  std::vector<int32_t> viewIds;
};

// The networked objects of one room and who may write them. Scene views (see ViewIds) exist
// without a record until the master destroys them.
class RoomObjects {
 public:
  // Null when the actor may create an object with these views, else the reason.
  const char* CheckCreate(const std::vector<int32_t>& viewIds, int32_t actor, bool isMaster) const;
  void Add(int32_t ownerActor, const std::vector<int32_t>& viewIds);
  // Null when the actor may destroy the object, else the reason.
  const char* CheckDestroy(int32_t objectId, int32_t actor, bool isMaster) const;
  // Removes a created object or marks a scene object destroyed; gives the views that went.
  std::vector<int32_t> Remove(int32_t objectId);

  // The live object a view belongs to.
  std::optional<int32_t> ObjectOf(int32_t viewId) const;
  // Owners stream their objects; the master streams scene and room objects.
  bool CanWrite(int32_t viewId, int32_t actor, bool isMaster) const;
  std::vector<int32_t> ObjectsOwnedBy(int32_t actor) const;
  void Clear();

 private:
  std::map<int32_t, ObjectRecord> _objects;            // by object id, in id order
  std::unordered_map<int32_t, int32_t> _objectOfView;  // created views only
  std::set<int32_t> _destroyedSceneViews;
};

}  // namespace roomd
