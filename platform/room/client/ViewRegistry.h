#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Handle.h"

namespace platform::room {

class NetworkView;

// The client's networked views by view id, held by liveness-checked handles: a destroyed view
// simply stops being found. Also hands out the ids of the local player's new objects.
class ViewRegistry {
 public:
  // The live view with this id; null when there is none.
  NetworkView* Find(int32_t viewId) const;
  // False when a live view already holds the id.
  bool Add(int32_t viewId, NetworkView& view);
  void Remove(int32_t viewId);
  // Forgets every view of created objects (ids from 500 on): they belonged to an earlier room.
  void ForgetCreated();
  // `count` free ids of the actor's range, or none when the range is used up.
  std::vector<int32_t> Allocate(int32_t actorNumber, size_t count);
  // Every live view, by id.
  void ForEach(const std::function<void(NetworkView&)>& visit);

 private:
  void Prune();

  std::map<int32_t, engine::Handle<NetworkView>> _views;
  int32_t _allocatingFor = 0;  // actor whose range `_next` walks
  int32_t _next = 1;           // the next id to try within the range (1..999)
};

}  // namespace platform::room
