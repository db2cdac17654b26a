/*
 * Checks who holds the master role in a room and how room and player properties spread, seen from
 * the members and from clients that join later. Members send requests through their transport and
 * the tests read the notices each client has recorded. A request that returns true has only been
 * sent, since the server's refusal shows up in the log and in the absence of a notice. Where
 * absence matters, a valid request follows the refused ones and the notices are counted.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/testkit/room/RoomMessages.h"
#include "tests/testkit/room/RoomTestBed.h"

namespace {

using namespace testkit::room;
namespace protocol = platform::room::protocol;
namespace ToClient = protocol::ToClient;
using protocol::Properties;
using protocol::Value;

TEST(MasterClientTest, MasterLeavingHandsTheRoleToTheLowestActor) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(4, "r");
  ASSERT_TRUE((*m[0])->LeaveRoom());
  for (int i = 1; i < 4; ++i) {
    ASSERT_TRUE(bed.WaitFor<ToClient::MasterSwitched>(*m[i])) << i;
    // Actor 1 created the room and has left, so the lowest of 2, 3 and 4 takes over.
    EXPECT_EQ(m[i]->Last<ToClient::MasterSwitched>()->masterActor, 2);
    // There is no separate wait for PlayerLeft, so this relies on it arriving no later than
    // MasterSwitched.
    EXPECT_EQ(m[i]->Last<ToClient::PlayerLeft>()->actorNumber, 1);
  }
  // A member who is not the master leaves: the role stays.
  ASSERT_TRUE((*m[2])->LeaveRoom());
  // Actor 2 has already seen actor 1 leave, so the second PlayerLeft is the one for actor 3.
  ASSERT_TRUE(bed.WaitFor<ToClient::PlayerLeft>(*m[1], 2));
  EXPECT_EQ(m[1]->Count<ToClient::MasterSwitched>(), 1u);
  // A joiner learns who is master.
  RoomTestClient& late = bed.AddClient();
  ASSERT_TRUE(bed.Connect(late) && bed.JoinRoom(late, "r"));
  EXPECT_EQ(late.Last<ToClient::JoinedRoom>()->masterActor, 2);
}

TEST(MasterClientTest, OnlyTheMasterHandsItsRoleOverToAMember) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(3, "r");
  engine::LogCapture log;
  // This is refused whichever client's request arrives first, because actor 2 is master neither
  // before nor after the handover to actor 3.
  ASSERT_TRUE((*m[1])->SetMasterClient(2));   // not the master
  ASSERT_TRUE((*m[0])->SetMasterClient(42));  // no such player
  ASSERT_TRUE((*m[0])->SetMasterClient(3));
  for (RoomTestClient* c : m) {
    ASSERT_TRUE(bed.WaitFor<ToClient::MasterSwitched>(*c));
    // Exactly one notice shows that the refused requests changed nothing: the master's bad request
    // for player 42 was sent ahead of its good one, so a notice for it would have been counted
    // too.
    EXPECT_EQ(c->Count<ToClient::MasterSwitched>(), 1u);
    EXPECT_EQ(c->Last<ToClient::MasterSwitched>()->masterActor, 3);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "SetMasterClient from actor 2 in room #1: sender is not the master"));
  EXPECT_TRUE(log.Contains("SetMasterClient from actor 1 in room #1: no such player"));
  // The new master's leave goes by the lowest-number rule again.
  ASSERT_TRUE((*m[2])->LeaveRoom());
  ASSERT_TRUE(bed.WaitFor<ToClient::MasterSwitched>(*m[1], 2));
  // Actors 1 and 2 remain, so the role returns to actor 1, although it gave the role away earlier.
  EXPECT_EQ(m[1]->Last<ToClient::MasterSwitched>()->masterActor, 1);
}

TEST(PropertiesTest, RoomPropertyChangesReachEveryMemberAndLateJoiners) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  Properties starts{{"BlueTeamStartPointIndex", Value(0)}, {"RedTeamStartPointIndex", Value(0)}};
  ASSERT_TRUE((*m[0])->SetRoomProperties(starts));
  // The sender is in this loop as well: the member who sets the properties gets the same notice as
  // the others, with its own actor number in it.
  for (RoomTestClient* c : m) {
    ASSERT_TRUE(bed.WaitFor<ToClient::RoomPropertiesChanged>(*c));
    EXPECT_EQ(*c->Last<ToClient::RoomPropertiesChanged>(), (ToClient::RoomPropertiesChanged{1, starts}));
  }
  // An update merges into the stored set, and an empty Value removes its key. Red goes from 0 to 1
  // and Blue disappears, which leaves the single entry the late joiner sees below.
  ASSERT_TRUE((*m[1])->SetRoomProperties(
      {{"RedTeamStartPointIndex", Value(1)}, {"BlueTeamStartPointIndex", Value()}}));
  ASSERT_TRUE(bed.WaitFor<ToClient::RoomPropertiesChanged>(*m[0], 2));
  EXPECT_EQ(m[0]->Last<ToClient::RoomPropertiesChanged>()->byActor, 2);

  RoomTestClient& late = bed.AddClient();
  ASSERT_TRUE(bed.Connect(late) && bed.JoinRoom(late, "r"));
  EXPECT_EQ(late.Last<ToClient::JoinedRoom>()->properties,
            (Properties{{"RedTeamStartPointIndex", Value(1)}}));
}

TEST(PropertiesTest, PlayerPropertiesOfEveryKindReachEveryMemberAndLateJoiners) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  // The kind of a value has to survive the trip as well as its number, so the byte 3 must not come
  // back as an integer 3.
  Properties mine{{"team", Value(uint8_t{3})},
                  {"level", Value(12)},
                  {"ready", Value(true)},
                  {"ratio", Value(0.5f)},
                  {"title", Value("Ace")}};
  ASSERT_TRUE((*m[1])->SetPlayerProperties(mine));
  for (RoomTestClient* c : m) {
    ASSERT_TRUE(bed.WaitFor<ToClient::PlayerPropertiesChanged>(*c));
    EXPECT_EQ(*c->Last<ToClient::PlayerPropertiesChanged>(), (ToClient::PlayerPropertiesChanged{2, mine}));
  }
  RoomTestClient& late = bed.AddClient();
  ASSERT_TRUE(bed.Connect(late) && bed.JoinRoom(late, "r"));
  // Index 1 is the second member, actor 2, who set the properties.
  EXPECT_EQ(late.Last<ToClient::JoinedRoom>()->players.at(1).properties, mine);
}

TEST(PropertiesTest, UpdatesBeyondTheLimitsAreDroppedWhole) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  Properties tooMany;
  // The keys run from k100 to k132, all short, so only their number, 33, can break a limit.
  for (int i = 0; i < 33; ++i) tooMany.emplace("k" + std::to_string(100 + i), Value(i));
  struct Case {
    const char* why;
    Properties update;
  };
  // Each update breaks one limit. The first also carries a valid "ok" entry, which must not get
  // through on its own, because an update is taken whole or not at all.
  const Case cases[] = {
      {"property text too long", {{"ok", Value(1)}, {"text", Value(std::string(257, 'x'))}}},
      {"property key too long", {{std::string(33, 'k'), Value(1)}}},
      {"too many properties", tooMany},
  };
  for (const Case& c : cases) {
    // A capture per case keeps the reason logged for one update from satisfying the wait for
    // another.
    engine::LogCapture log;
    ASSERT_TRUE((*m[1])->SetPlayerProperties(c.update));
    ASSERT_TRUE(bed.PumpUntil([&] { return log.Contains(c.why); })) << c.why;
  }
  // A fence: the next good update is the first notice anyone sees.
  ASSERT_TRUE((*m[1])->SetPlayerProperties({{"team", Value(uint8_t{1})}}));
  ASSERT_TRUE(bed.WaitFor<ToClient::PlayerPropertiesChanged>(*m[0]));
  EXPECT_EQ(m[0]->Count<ToClient::PlayerPropertiesChanged>(), 1u);
}

}  // namespace
