/*
 * Checks what the server lets members do to objects: create and destroy them, stream values for
 * their views, and replace them all by loading a level. The range of a view id decides who may use
 * it: 1001 and up for actor 1, 2001 and up for actor 2, ids like 500 for room objects and small
 * ones like 5 and 7 for the scene, the last two under the master's control. One client acts while
 * another watches, and late joiners show what state the server has kept. Refusals are seen through
 * the log or the drop counter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "tests/testkit/room/RoomMessages.h"
#include "tests/testkit/room/RoomTestBed.h"
#include "tests/tools/roomd/RoomOfThreeTest.h"

namespace {

using namespace testkit::room;
namespace protocol = platform::room::protocol;
namespace ToClient = protocol::ToClient;
namespace ToServer = protocol::ToServer;
using engine::Quaternion;
using engine::Vector3;
using protocol::PlayerRef;
using protocol::RpcTarget;
using protocol::StreamEntry;
using protocol::Value;
using protocol::ValueArray;

// Streams travel unreliably: the writer sends the tick again, as it would at 10 per second, until
// the watcher has seen `expected` (what the server lets through).
bool StreamUntilSeen(RoomTestBed& bed, RoomTestClient& writer, const std::vector<StreamEntry>& tick,
                     RoomTestClient& watcher, const std::vector<StreamEntry>& expected) {
  // Searches all streams the watcher has ever received, so `expected` must differ from what
  // earlier calls streamed, or the wait ends before anything is sent.
  auto seen = [&] {
    return watcher.Has<ToClient::Stream>([&](const ToClient::Stream& s) { return s.entries == expected; });
  };
  // Up to 50 rounds of at most 100 ms each give a lost tick about five seconds to get through.
  for (int i = 0; i < 50 && !seen(); ++i) {
    if (!writer->SendStreams(tick)) return false;
    bed.PumpUntil(seen, 100ms);
  }
  // Asks once more, because the stream may have arrived during the last round.
  return seen();
}

// For ticks the server should pass on unchanged: the watcher must see exactly the entries that
// were sent.
bool StreamUntilSeen(RoomTestBed& bed, RoomTestClient& writer, const std::vector<StreamEntry>& tick,
                     RoomTestClient& watcher) {
  return StreamUntilSeen(bed, writer, tick, watcher, tick);
}

// c watches.
class ObjectsTest : public roomdtest::RoomOfThreeTest {
 protected:
  // Pumps until `watcher` has one more Instantiated or the server has dropped the request.
  bool Creates(RoomTestClient& sender, const ToServer::Instantiate& request) {
    // Both counters only grow over a test, so the result comes from comparing them with their
    // values before the request. The sender must not be the watcher itself, because a creator gets
    // no Instantiated for its own object.
    size_t before = c->Count<ToClient::Instantiated>();
    uint64_t drops = bed.Server().Stats().dropped;
    if (!sender->Instantiate(request)) return false;
    bed.PumpUntil(
        [&] { return c->Count<ToClient::Instantiated>() > before || bed.Server().Stats().dropped > drops; });
    // Tells the two ways out of the wait apart: false means the request was dropped or nothing
    // arrived in time.
    return c->Count<ToClient::Instantiated>() > before;
  }
};

TEST_F(ObjectsTest, CreatorsUseOnlyTheirOwnIdsAndOnlyTheMasterMakesRoomObjects) {
  struct Case {
    const char* what;
    bool byMaster;
    std::vector<int32_t> views;
    bool created;
  };
  // The order of the rows matters: {2003, 2001} is refused because the first row has taken 2001.
  // One bad id spoils a whole request, as with {502, 1002}, where the master could use either id
  // alone but may not mix a room id with its own range.
  const Case cases[] = {
      {"own range", false, {2001, 2002}, true},
      {"id in use", false, {2003, 2001}, false},
      {"another actor's range", false, {1001}, false},
      {"room object by a non-master", false, {500}, false},
      {"scene id", true, {7}, false},
      {"room object by the master", true, {500, 501}, true},
      {"mixed ranges", true, {502, 1002}, false},
      {"listed twice", false, {2005, 2005}, false},
      {"too many views", false, {2011, 2012, 2013, 2014, 2015, 2016, 2017, 2018, 2019}, false},
      {"no views", false, {}, false},
      {"zero id", false, {2000}, false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Creates(k.byMaster ? *a : *b, RoomMessages::Object(k.views)), k.created) << k.what;
  }
  // Ids 2020 and 2021 are unused and in the sender's range, so only the template path can be at
  // fault.
  EXPECT_FALSE(Creates(*b, RoomMessages::Object({2020}, ""))) << "empty template";
  EXPECT_FALSE(Creates(*b, RoomMessages::Object({2021}, std::string(257, 'p')))) << "long template";

  std::vector<ToClient::Instantiated> made = c->All<ToClient::Instantiated>();
  // Only the two accepted rows may have reached the watcher. The first belongs to actor 2; a room
  // object has no owning player and carries 0.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].ownerActor, 2);
  EXPECT_EQ(made[1].ownerActor, 0);
}

TEST_F(ObjectsTest, CreationCarriesItsPlacementAndData) {
  ToServer::Instantiate tank{{2001},
                             "Prefabs/Tank/Destroyer",
                             Vector3{-200, -10, 0},
                             Quaternion{0, 0.7071f, 0, 0.7071f},
                             3,
                             ValueArray{Value(uint8_t{1}), Value("skin")}};
  ASSERT_TRUE((*b)->Instantiate(tank));
  ASSERT_TRUE(bed.WaitFor<ToClient::Instantiated>(*a));
  // The notice is the request with the creator's actor number, 2, put in front, and nothing else
  // may change on the way.
  EXPECT_EQ(*a->Last<ToClient::Instantiated>(),
            (ToClient::Instantiated{2, tank.viewIds, tank.templatePath, tank.position, tank.rotation,
                                    tank.group, tank.data}));
  EXPECT_EQ(b->Count<ToClient::Instantiated>(), 0u);  // the creator made its copy itself
}

TEST_F(ObjectsTest, OnlyOwnersDestroyTheirObjectsAndOnlyTheMasterRoomAndSceneObjects) {
  ASSERT_TRUE((*a)->Instantiate(RoomMessages::Object({1001})));
  ASSERT_TRUE((*a)->Instantiate(RoomMessages::Object({500})));
  ASSERT_TRUE((*b)->Instantiate(RoomMessages::Object({2001})));
  // The objects come from two senders, so the test waits for the number of creations and not for a
  // particular last one.
  ASSERT_TRUE(bed.PumpUntil([&] { return c->Count<ToClient::Instantiated>() == 3; }));

  engine::LogCapture log;
  // None of the five may be destroyed by actor 2: 1001 is another player's, 500 a room object, 5 a
  // scene object, 9001 is unknown, and 2002 lies in its own range but was never created.
  for (int32_t id : {1001, 500, 5, 9001, 2002}) ASSERT_TRUE((*b)->Destroy(id));
  ASSERT_TRUE(bed.PumpUntil([&] { return log.Count("dropped Destroy") == 5; }));
  EXPECT_TRUE(log.Contains("object not the sender's (object 1001)"));
  EXPECT_TRUE(log.Contains("only the master destroys scene objects (object 5)"));
  EXPECT_TRUE(log.Contains("no such object (object 9001)"));

  // The same ids 500 and 5 that were refused above now succeed, because the master asks.
  for (int32_t id : {500, 5}) ASSERT_TRUE((*a)->Destroy(id));
  ASSERT_TRUE((*b)->Destroy(2001));
  ASSERT_TRUE(bed.WaitFor<ToClient::Destroyed>(*c, 3));
  std::vector<int32_t> gone;
  for (const auto& d : c->All<ToClient::Destroyed>()) gone.push_back(d.objectId);
  std::sort(gone.begin(), gone.end());  // two senders: no order between them
  EXPECT_EQ(gone, (std::vector<int32_t>{5, 500, 2001}));

  // A destroyed scene object stays destroyed for late joiners and takes no more calls.
  RoomTestClient& late = bed.AddClient("late");
  ASSERT_TRUE(bed.Connect(late) && bed.JoinRoom(late, "r"));
  ASSERT_TRUE(bed.WaitFor<ToClient::Destroyed>(late));
  EXPECT_EQ(late.Last<ToClient::Destroyed>()->objectId, 5);
  // The master itself calls the destroyed view, so the refusal comes from the view being gone and
  // not from the sender's rights.
  ASSERT_TRUE((*a)->SendRpc(RoomMessages::Call(5, "OnGone", RpcTarget::All)));
  ASSERT_TRUE(bed.PumpUntil([&] { return log.Contains("unknown view 5"); }));
}

TEST_F(ObjectsTest, StreamValuesArriveInTheWritersOrderAndKinds) {
  ASSERT_TRUE((*b)->Instantiate(RoomMessages::Object({2001, 2002})));
  ASSERT_TRUE(bed.WaitFor<ToClient::Instantiated>(*c));
  // One value of each kind used here, including an array inside the array, so a kind that loses
  // its type on the way shows up.
  ValueArray fields = {Value(int32_t{5}),   Value(1.25f),        Value(true),
                       Value("Normal"),     Value(uint8_t{7}),   Value(Vector3{1, 2, 3}),
                       Value(Quaternion{}), Value(PlayerRef{2}), Value(ValueArray{Value(1), Value(2)})};
  // 2002 stands before 2001, so a server that sorted entries by view id would fail the comparison.
  std::vector<StreamEntry> tick = {{2002, {Value(9)}}, {2001, fields}};
  ASSERT_TRUE(StreamUntilSeen(bed, *b, tick, *c));
  std::optional<ToClient::Stream> got = c->Last<ToClient::Stream>();
  EXPECT_EQ(got->senderActor, 2);
  EXPECT_EQ(got->entries, tick);
  // The writer does not get its own stream back.
  EXPECT_EQ(b->Count<ToClient::Stream>(), 0u);
}

TEST_F(ObjectsTest, StreamsOfViewsTheSenderMayNotWriteAreDropped) {
  ASSERT_TRUE((*a)->Instantiate(RoomMessages::Object({1001})));
  ASSERT_TRUE((*a)->Instantiate(RoomMessages::Object({500})));
  ASSERT_TRUE((*b)->Instantiate(RoomMessages::Object({2001})));
  ASSERT_TRUE(bed.PumpUntil([&] { return c->Count<ToClient::Instantiated>() == 3; }));

  engine::LogCapture log;
  // Unlike a bad creation, a partly bad tick is not refused whole: 1001, 500 and 7 are cut out,
  // which gives the 3 entries in the log, and 2001 goes through alone.
  ASSERT_TRUE(StreamUntilSeen(bed, *b,
                              {{1001, {Value(1)}}, {2001, {Value(2)}}, {500, {Value(3)}}, {7, {Value(4)}}},
                              *c, {{2001, {Value(2)}}}));
  EXPECT_TRUE(log.Contains("dropped Stream from actor 2 in room #1: 3 entries for views it may not write"));
  // The tick may have been sent several times, so each copy that arrived must have been cut down
  // to one entry.
  for (const auto& stream : c->All<ToClient::Stream>()) EXPECT_EQ(stream.entries.size(), 1u);

  // The master writes scene and room objects.
  ASSERT_TRUE(StreamUntilSeen(bed, *a, {{500, {Value(5)}}, {7, {Value(6)}}}, *c));
}

TEST_F(ObjectsTest, LateJoinerGetsTheLatestStreamValuesAfterTheCreations) {
  ASSERT_TRUE((*b)->Instantiate(RoomMessages::Object({2001})));
  ASSERT_TRUE(bed.WaitFor<ToClient::Instantiated>(*c));
  ASSERT_TRUE(StreamUntilSeen(bed, *b, {{2001, {Value(1)}}}, *c));
  // Waiting until the watcher has seen 2 makes sure the server has handled the newer value before
  // anyone joins.
  ASSERT_TRUE(StreamUntilSeen(bed, *b, {{2001, {Value(2)}}}, *c));

  RoomTestClient& late = bed.AddClient("late");
  ASSERT_TRUE(bed.Connect(late) && bed.JoinRoom(late, "r"));
  ASSERT_TRUE(bed.WaitFor<ToClient::Stream>(late));
  const auto& events = late.Events();
  auto created = std::find_if(events.begin(), events.end(), [](const auto& e) {
    return std::holds_alternative<ToClient::Instantiated>(e);
  });
  auto streamed = std::find_if(events.begin(), events.end(),
                               [](const auto& e) { return std::holds_alternative<ToClient::Stream>(e); });
  // A joiner needs the object before values for it. If no creation had arrived, `created` would be
  // the end position and the comparison would fail as well.
  EXPECT_LT(created - events.begin(), streamed - events.begin());
  // Only the last value, 2, is handed over, still under the number of the actor who wrote it.
  EXPECT_EQ(*late.Last<ToClient::Stream>(), (ToClient::Stream{2, {{2001, {Value(2)}}}}));
}

TEST_F(ObjectsTest, LevelLoadedByTheMasterReachesMembersAndLateJoiners) {
  ASSERT_TRUE((*b)->Instantiate(RoomMessages::Object({2001})));
  ASSERT_TRUE(bed.WaitFor<ToClient::Instantiated>(*c));
  engine::LogCapture log;
  ASSERT_TRUE((*b)->LoadLevel("PracticeScene"));
  ASSERT_TRUE((*a)->LoadLevel("GameScene_Crown"));
  for (RoomTestClient* m : {b, c}) {
    ASSERT_TRUE(bed.WaitFor<ToClient::LevelLoad>(*m));
    // A single notice shows that the level asked for by actor 2 never went out.
    EXPECT_EQ(m->Count<ToClient::LevelLoad>(), 1u);
    EXPECT_EQ(m->Last<ToClient::LevelLoad>()->level, "GameScene_Crown");
  }
  EXPECT_EQ(a->Count<ToClient::LevelLoad>(), 0u);  // the master loads it itself
  EXPECT_TRUE(log.Contains("dropped LoadLevel from actor 2 in room #1: sender is not the master"));

  // The old level's objects went with it; the new level's stay for joiners.
  ASSERT_TRUE((*b)->Instantiate(RoomMessages::Object({2002})));
  RoomTestClient& late = bed.AddClient("late");
  ASSERT_TRUE(bed.Connect(late) && bed.JoinRoom(late, "r"));
  EXPECT_EQ(late.Last<ToClient::JoinedRoom>()->level, "GameScene_Crown");
  ASSERT_TRUE(bed.WaitFor<ToClient::Instantiated>(late));
  // Gives a wrongly kept creation of 2001 time to arrive, since the wait above ends with the first
  // Instantiated and the count below would miss a later one.
  bed.PumpFor(50ms);
  ASSERT_EQ(late.Count<ToClient::Instantiated>(), 1u);
  EXPECT_EQ(late.Last<ToClient::Instantiated>()->viewIds, std::vector<int32_t>{2002});
}

}  // namespace
