/*
 * Keeps an ordered map from view id to handle. Handles of destroyed views stay in the map until
 * Prune sweeps them, which Allocate and ForEach do first.
 */
#include "platform/room/client/ViewRegistry.h"

#include "platform/room/client/NetworkView.h"
#include "platform/room/protocol/ViewIds.h"

namespace platform::room {

using protocol::ViewIds;

NetworkView* ViewRegistry::Find(int32_t viewId) const {
  auto it = _views.find(viewId);
  if (it == _views.end()) return nullptr;
  return it->second.Get();
}

bool ViewRegistry::Add(int32_t viewId, NetworkView& view) {
  if (Find(viewId) != nullptr) return false;
  // Overwrites rather than inserts, because a dead handle may still occupy the id.
  _views.insert_or_assign(viewId, engine::Handle<NetworkView>(&view));
  return true;
}

void ViewRegistry::Remove(int32_t viewId) {
  _views.erase(viewId);
}

void ViewRegistry::ForgetCreated() {
  std::erase_if(_views, [](const auto& entry) { return !ViewIds::IsSceneObject(entry.first); });
}

// The ids are not reserved here: they count as taken only once Add has registered their views.
std::vector<int32_t> ViewRegistry::Allocate(int32_t actorNumber, size_t count) {
  if (actorNumber != _allocatingFor) {
    _allocatingFor = actorNumber;
    _next = 1;
  }
  Prune();
  std::vector<int32_t> ids;
  constexpr int32_t kRange = ViewIds::kPerActor - 1;
  for (int32_t tried = 0; tried < kRange && ids.size() < count; ++tried) {
    int32_t id = ViewIds::ForActor(actorNumber, _next);
    // Wraps within 1..999: 5 becomes 6, and 999 % 999 + 1 is 1 again.
    _next = _next % kRange + 1;
    if (!_views.contains(id)) ids.push_back(id);
  }
  if (ids.size() < count) ids.clear();
  return ids;
}

void ViewRegistry::ForEach(const std::function<void(NetworkView&)>& visit) {
  Prune();
  // Found again by id after every visit, which may add or remove views; no copy of the list.
  for (auto it = _views.begin(); it != _views.end();) {
    int32_t viewId = it->first;
    if (NetworkView* view = it->second.Get()) visit(*view);
    // Searching by key stays valid even if the visit erased this very entry.
    it = _views.upper_bound(viewId);
  }
}

void ViewRegistry::Prune() {
  std::erase_if(_views, [](const auto& entry) { return !entry.second; });
}

}  // namespace platform::room
