/*
 * Creates and destroys networked objects, for this client's own requests and for the server's
 * messages. A local creation builds the template copy, numbers its views with newly allocated ids
 * and then sends the request; one from the server is checked first, then built and numbered with
 * the ids it brings. Both run inside a creation batch and share ViewsOf and Number. The order of
 * the views ties them to their ids, so a template must yield its views in the same order on each
 * client.
 */
#include "platform/room/client/NetworkedObjects.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/PrintableText.h"
#include "platform/room/client/RoomClient.h"
#include "platform/room/protocol/ViewIds.h"

namespace platform::room {

using protocol::ViewIds;
namespace ToClient = protocol::ToClient;
namespace ToServer = protocol::ToServer;

namespace {

// roomd's limits.
constexpr size_t kMaxViewsPerObject = 8;
// Compared with the length in bytes; a path of exactly 256 still passes.
constexpr size_t kMaxTemplatePathBytes = 256;

// Components made inside it wake up together when it ends: after their views are numbered.
class CreationBatch {
 public:
  explicit CreationBatch(engine::World& world) : _world(world) { _world.BeginCreationBatch(); }
  // Ending the batch in the destructor covers the early returns of the creation methods too.
  ~CreationBatch() { _world.EndCreationBatch(); }
  // A copy would end the same batch a second time.
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;

 private:
  engine::World& _world;
};

}  // namespace

// Returns null on failure, after removing whatever had been built. The request is sent while the
// batch is still open, so anything the components send as they wake up comes after it.
engine::GameObject* NetworkedObjects::Instantiate(std::string_view templatePath,
                                                  const engine::Vector3& position,
                                                  const engine::Quaternion& rotation, uint8_t group,
                                                  protocol::ValueArray data) {
  const Room* room = _client.CurrentRoom();
  std::string path(templatePath);
  if (room == nullptr || path.empty() || path.size() > kMaxTemplatePathBytes) {
    engine::Log::Warning("room", "networked creation of \"" + PrintableText(path) + "\" refused: " +
                                     (room == nullptr ? "not in a room" : "bad template path"));
    return nullptr;
  }
  engine::World& world = _client._world;
  // Declared before the batch and so destroyed after it: the world is still the current one when
  // the components wake up.
  engine::World::CurrentScope scope(world);
  CreationBatch batch(world);
  engine::GameObject* root = world.Templates().Instantiate(path, position, rotation);
  if (root == nullptr) return nullptr;
  std::vector<NetworkView*> views = ViewsOf(*root, path);
  // ViewsOf has already destroyed the copy in this case.
  if (views.empty()) return nullptr;
  int32_t owner = room->LocalActorNumber();
  std::vector<int32_t> ids = _client._views.Allocate(owner, views.size());
  if (ids.empty()) {
    engine::Log::Error("room", "networked creation refused: every network view id of this player is in use");
    world.Destroy(root);
    return nullptr;
  }
  // Must come before the request, which moves data away; the views take their copies here.
  Number(views, ids, owner, group, data, *root);
  if (!_client.SendRequest(ToServer::Instantiate{ids, path, position, rotation, group, std::move(data)})) {
    engine::Log::Warning("room", "networked creation of \"" + PrintableText(path) + "\" could not be sent");
    // Takes back the entries that Number made, so the ids no longer lead to views of an object
    // about to be destroyed.
    for (int32_t id : ids) _client._views.Remove(id);
    world.Destroy(root);
    return nullptr;
  }
  return root;
}

bool NetworkedObjects::Destroy(engine::GameObject* object) {
  // A second destruction of the same object is no error: whatever removed it first won.
  if (object == nullptr || object->IsDestroying()) return false;
  NetworkView* view = object->GetComponentInChildren<NetworkView>(true);
  // Only an object's first view has equal ids. With views 7 and 8, both carry object id 7, so a
  // child holding just view 8 is refused.
  if (view == nullptr || !view->IsNetworked() || view->ObjectId() != view->ViewId()) {
    engine::Log::Warning("room", "networked destruction refused: \"" + PrintableText(object->GetName()) +
                                     "\" is not a networked object");
    return false;
  }
  if (!view->IsMine()) {
    engine::Log::Warning("room", "networked destruction refused: object " + std::to_string(view->ObjectId()) +
                                     " is not this client's");
    return false;
  }
  // Outside a room there is nobody to tell, and the object is only destroyed locally. In a room
  // the local copy goes at once, without waiting for an answer.
  if (_client.InRoom()) _client.SendRequest(ToServer::Destroy{view->ObjectId()});
  // The root may be another object than the one passed in, which need only contain the first view.
  _client._world.Destroy(view->ObjectRoot());
  return true;
}

void NetworkedObjects::Apply(const ToClient::Instantiated& created) {
  // Checking before building means a refused message leaves no object to clean up.
  if (const char* why = CheckCreated(created)) {
    // An empty id list is one of the refusals, and front() on it would be undefined.
    int32_t objectId = created.viewIds.empty() ? 0 : created.viewIds.front();
    engine::Log::Warning("room", "dropped the creation of object " + std::to_string(objectId) + ": " + why);
    return;
  }
  engine::World& world = _client._world;
  CreationBatch batch(world);
  engine::GameObject* root =
      world.Templates().Instantiate(created.templatePath, created.position, created.rotation);
  if (root == nullptr) return;
  std::vector<NetworkView*> views = ViewsOf(*root, created.templatePath);
  if (views.empty()) return;
  // Number pairs views and ids by index, so a shorter id list would be read past its end.
  if (views.size() != created.viewIds.size()) {
    engine::Log::Warning("room", "dropped the creation of object " + std::to_string(created.viewIds.front()) +
                                     ": its template has another number of network views");
    world.Destroy(root);
    return;
  }
  Number(views, created.viewIds, created.ownerActor, created.group, created.data, *root);
}

// Returns null when the message is acceptable, otherwise the reason as a string literal, which the
// caller need not free.
const char* NetworkedObjects::CheckCreated(const ToClient::Instantiated& created) const {
  if (created.viewIds.empty()) return "no view ids";
  if (created.viewIds.size() > kMaxViewsPerObject) return "too many views";
  int32_t first = created.viewIds.front();
  bool roomObject = ViewIds::IsRoomObject(first);
  // The first id decides who owns the object: 0 for the room, otherwise the actor encoded in the
  // id. The message's owner and the remaining ids must agree with it.
  int32_t owner = roomObject ? 0 : ViewIds::ActorOf(first);
  if (owner != created.ownerActor) return "the owner does not match the view ids";
  std::set<int32_t> seen;
  for (int32_t id : created.viewIds) {
    if (!ViewIds::IsValid(id) || ViewIds::IsSceneObject(id)) return "invalid view id";
    if ((roomObject ? !ViewIds::IsRoomObject(id) : ViewIds::ActorOf(id) != owner)) return "mixed view ids";
    // The set catches an id repeated within the message, as in 7, 7; FindView catches one that
    // another object here already uses.
    if (!seen.insert(id).second || _client.FindView(id) != nullptr) return "view id in use";
  }
  if (!_client._world.Templates().Has(created.templatePath)) return "no such object template";
  return nullptr;
}

void NetworkedObjects::Apply(const ToClient::Destroyed& destroyed) {
  // An object's id is its first view's id, so the view lookup finds it directly.
  NetworkView* view = _client.FindView(destroyed.objectId);
  if (view == nullptr || view->IsDestroying()) return;  // gone here already
  _client._world.Destroy(view->ObjectRoot());
}

// An empty result means the root has been handed to Destroy, so callers must simply return and not
// use it again.
std::vector<NetworkView*> NetworkedObjects::ViewsOf(engine::GameObject& root, std::string_view templatePath) {
  std::vector<NetworkView*> views = root.GetComponentsInChildren<NetworkView>(true);
  if (views.empty() || views.size() > kMaxViewsPerObject) {
    engine::Log::Error("room", "object template \"" + PrintableText(templatePath) +
                                   "\" needs 1 to 8 network views for a networked creation");
    _client._world.Destroy(&root);
    return {};
  }
  return views;
}

// Needs as many ids as views, and at least one. For ids 7, 8 and 9 each view gets its own id,
// while all three share object id 7 and the same root.
void NetworkedObjects::Number(const std::vector<NetworkView*>& views, const std::vector<int32_t>& ids,
                              int32_t owner, uint8_t group, const protocol::ValueArray& data,
                              engine::GameObject& root) {
  for (size_t i = 0; i < views.size(); ++i) {
    views[i]->Assign(ids[i], ids.front(), owner, group, data, root);
    // Makes the view available to FindView, on which later destructions and the duplicate check
    // rely.
    _client._views.Add(ids[i], *views[i]);
  }
}

}  // namespace platform::room
