#include "platform/room/client/ViewRegistry.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/room/client/NetworkView.h"

namespace platform::room {
namespace {

NetworkView& MakeView() {
  return *engine::GameObject::Create("View")->AddComponent<NetworkView>();
}

// A visit may add and remove views: each view still there when its turn comes is visited once, in id
// order, a removed one is not, and the walk never touches a dropped entry.
TEST(ViewRegistryTest, VisitsSurviveViewsAddedAndRemovedDuringTheWalk) {
  engine::World world;
  ViewRegistry views;
  std::vector<NetworkView*> made;
  for (int32_t id : {1001, 1002, 1003, 1004}) {
    made.push_back(&MakeView());
    ASSERT_TRUE(views.Add(id, *made.back()));
  }
  NetworkView& late = MakeView();
  std::vector<NetworkView*> visited;
  views.ForEach([&](NetworkView& view) {
    visited.push_back(&view);
    if (&view == made[1]) {
      views.Remove(1002);  // the view being visited
      views.Remove(1003);  // the next one
      views.Add(1010, late);
    }
  });
  EXPECT_EQ(visited, (std::vector<NetworkView*>{made[0], made[1], made[3], &late}));

  visited.clear();
  views.ForEach([&](NetworkView& view) { visited.push_back(&view); });
  EXPECT_EQ(visited, (std::vector<NetworkView*>{made[0], made[3], &late}));
}

}  // namespace
}  // namespace platform::room
