/*
 * Checks that an id alone tells what kind of object it names and which actor it belongs to,
 * through a table of values on both sides of the range borders.
 */
#include "platform/room/protocol/ViewIds.h"

#include <gtest/gtest.h>

namespace platform::room::protocol {
namespace {

TEST(ViewIdsTest, RangesSplitSceneRoomAndPlayerObjects) {
  struct Case {
    int32_t id;
    bool valid, scene, room, roomOwned;
    int32_t actor;
  };
  // From 1000 up, the thousands are the actor: 7999 / 1000 is 7. 1000 itself has actor 1 but
  // remainder 0 and is not valid.
  const Case cases[] = {
      {0, false, false, false, false, 0},
      {-5, false, false, false, false, 0},
      {1, true, true, false, true, 0},
      {499, true, true, false, true, 0},
      {500, true, false, true, true, 0},
      {999, true, false, true, true, 0},
      {1000, false, false, false, false, 1},
      {1001, true, false, false, false, 1},
      {7999, true, false, false, false, 7},
      {2'000'000'999, true, false, false, false, 2'000'000},
      {2'000'001'001, false, false, false, false, 2'000'001},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ViewIds::IsValid(c.id), c.valid) << c.id;
    EXPECT_EQ(ViewIds::IsSceneObject(c.id), c.scene) << c.id;
    EXPECT_EQ(ViewIds::IsRoomObject(c.id), c.room) << c.id;
    EXPECT_EQ(ViewIds::IsRoomOwned(c.id), c.roomOwned) << c.id;
    // ActorOf is asked only about positive ids.
    if (c.id > 0) {
      EXPECT_EQ(ViewIds::ActorOf(c.id), c.actor) << c.id;
    }
  }
  // 3 * 1000 + 2.
  EXPECT_EQ(ViewIds::ForActor(3, 2), 3002);
}

}  // namespace
}  // namespace platform::room::protocol
