/*
 * Covers how clients come to share a room: creating, joining by name, joining at random by
 * properties, leaving, and the error codes for refused requests. The bed's join and create helpers
 * report whether the client got in, and the client's recorded messages then give the details or
 * the reason for failure. Room names and random matches are kept apart by client version, and
 * actor numbers are counted per room. Several tests depend on the order in which rooms are created
 * or clients enter, since that decides the match and the numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/testkit/room/RoomMessages.h"
#include "tests/testkit/room/RoomTestBed.h"

namespace {

using namespace testkit::room;
namespace protocol = platform::room::protocol;
namespace ToClient = protocol::ToClient;
using protocol::ErrorCode;
using protocol::Value;

TEST(MatchmakingTest, RandomJoinFailsFirstThenFindsTheRoomItsFailureCreated) {
  RoomTestBed bed;
  RoomTestClient& a = bed.AddClient("a");
  ASSERT_TRUE(bed.Connect(a));

  // No room exists yet, so even a well-formed filter finds nothing. The client stays at the master
  // and can create a room next.
  EXPECT_FALSE(bed.JoinRandom(a, {{"mode", Value(2)}}));
  ASSERT_TRUE(a.Last<ToClient::JoinRandomFailed>().has_value());
  EXPECT_EQ(a.Last<ToClient::JoinRandomFailed>()->code, ErrorCode::NoMatchFound);

  // No name is passed, so the server has to supply one, and RoomCreated and JoinedRoom must agree
  // on it.
  ASSERT_TRUE(bed.CreateRoom(a, RoomMessages::MatchRoom(2)));
  std::optional<ToClient::RoomCreated> created = a.Last<ToClient::RoomCreated>();
  ASSERT_TRUE(created.has_value());
  EXPECT_FALSE(created->name.empty());
  std::optional<ToClient::JoinedRoom> joined = a.Last<ToClient::JoinedRoom>();
  EXPECT_EQ(joined->name, created->name);
  EXPECT_EQ(joined->maxPlayers, 8);
  EXPECT_EQ(joined->localActor, 1);
  EXPECT_EQ(joined->masterActor, 1);
  EXPECT_EQ(joined->properties, (protocol::Properties{{"mode", Value(2)}}));
  EXPECT_EQ(joined->lobbyProperties, std::vector<std::string>{"mode"});
  EXPECT_TRUE(joined->level.empty());

  RoomTestClient& b = bed.AddClient("b");
  ASSERT_TRUE(bed.Connect(b));
  ASSERT_TRUE(bed.JoinRandom(b, {{"mode", Value(2)}}));
  std::optional<ToClient::JoinedRoom> bJoined = b.Last<ToClient::JoinedRoom>();
  EXPECT_EQ(bJoined->name, created->name);
  EXPECT_EQ(bJoined->localActor, 2);
  EXPECT_EQ(bJoined->masterActor, 1);
  // The joiner's own entry is part of the list, which runs in order of actor number.
  ASSERT_EQ(bJoined->players.size(), 2u);
  EXPECT_EQ(bJoined->players[0].actorNumber, 1);
  EXPECT_EQ(bJoined->players[1].actorNumber, 2);
  ASSERT_TRUE(bed.WaitFor<ToClient::PlayerEntered>(a));
  EXPECT_EQ(a.Last<ToClient::PlayerEntered>()->player.actorNumber, 2);
  // RoomCreated is for the client that created the room. One that joins at random gets only
  // JoinedRoom.
  EXPECT_EQ(b.Count<ToClient::RoomCreated>(), 0u);
}

TEST(MatchmakingTest, RandomJoinMatchesOnlyEqualLobbyListedProperties) {
  RoomTestBed bed;
  RoomTestClient& host = bed.AddClient("host");
  ASSERT_TRUE(bed.Connect(host));
  // The room has two properties but lists only "mode" for the lobby, so "map" is stored without
  // being open to matching.
  ASSERT_TRUE(bed.CreateRoom(host, {"r", 8, {{"mode", Value(2)}, {"map", Value("east")}}, {"mode"}}));

  struct Case {
    const char* what;
    protocol::Properties expected;
    bool joins;
  };
  // An empty filter matches any open room. Otherwise each expected entry must equal a listed one
  // in kind and value: the integer 2 matches, the byte 2 does not, and "map" fails although its
  // value is the same.
  const Case cases[] = {
      {"no filter", {}, true},
      {"equal lobby property", {{"mode", Value(2)}}, true},
      {"other value", {{"mode", Value(3)}}, false},
      {"same number of another kind", {{"mode", Value(uint8_t{2})}}, false},
      {"property not listed in the lobby", {{"map", Value("east")}}, false},
      {"unknown property", {{"size", Value(1)}}, false},
  };
  for (const Case& c : cases) {
    RoomTestClient& joiner = bed.AddClient(c.what);
    ASSERT_TRUE(bed.Connect(joiner));
    EXPECT_EQ(bed.JoinRandom(joiner, c.expected), c.joins) << c.what;
    // The joiner gives its seat back, and the host stays behind, so the room lives on for the
    // remaining cases.
    if (c.joins) joiner->LeaveRoom();
  }
}

TEST(MatchmakingTest, RandomJoinTakesTheOldestOpenRoomAndSkipsFullOnes) {
  RoomTestBed bed;
  RoomTestClient& first = bed.AddClient();
  RoomTestClient& second = bed.AddClient();
  RoomTestClient& third = bed.AddClient();
  ASSERT_TRUE(bed.Connect(first) && bed.Connect(second) && bed.Connect(third));
  // This room is the oldest and its property fits, but its only seat is taken by its creator, so
  // the search has to pass over it.
  ASSERT_TRUE(bed.CreateRoom(first, {"small", 1, {{"mode", Value(2)}}, {"mode"}}));
  ASSERT_TRUE(bed.CreateRoom(second, RoomMessages::MatchRoom(2, "older-open")));
  // A search that went by name would choose this room, so the expected "older-open" proves that
  // age decides.
  ASSERT_TRUE(bed.CreateRoom(third, RoomMessages::MatchRoom(2, "a-newer-open")));  // sorts first by name

  RoomTestClient& joiner = bed.AddClient();
  ASSERT_TRUE(bed.Connect(joiner));
  ASSERT_TRUE(bed.JoinRandom(joiner, {{"mode", Value(2)}}));
  EXPECT_EQ(joiner.Last<ToClient::JoinedRoom>()->name, "older-open");
}

TEST(MatchmakingTest, EightPlayersFillARoomAndGetActorsOneToEight) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> members = bed.MakeRoom(8, "full");
  // Actor numbers follow the order of entry, starting at 1 for the creator.
  for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(members[i]->Actor(), static_cast<int32_t>(i + 1));

  RoomTestClient& ninth = bed.AddClient("ninth");
  ASSERT_TRUE(bed.Connect(ninth));
  EXPECT_FALSE(bed.JoinRoom(ninth, "full"));
  EXPECT_EQ(ninth.Last<ToClient::JoinRoomFailed>()->code, ErrorCode::RoomFull);
  // The empty filter rules nothing out, so only the full room can cause the failure. A random join
  // reports NoMatchFound here, while a join by name reports RoomFull.
  EXPECT_FALSE(bed.JoinRandom(ninth, {}));
  EXPECT_EQ(ninth.Last<ToClient::JoinRandomFailed>()->code, ErrorCode::NoMatchFound);
}

TEST(MatchmakingTest, ClientsOfDifferentVersionsNeverMeet) {
  RoomTestBed bed;
  RoomTestClient& dev = bed.AddClient("dev");
  RoomTestClient& live = bed.AddClient("live");
  ASSERT_TRUE(bed.Connect(dev, "1.0.0DEV"));
  ASSERT_TRUE(bed.Connect(live, "1.0.0LIVE"));
  ASSERT_TRUE(bed.CreateRoom(dev, RoomMessages::MatchRoom(2, "shared")));

  EXPECT_FALSE(bed.JoinRandom(live, {{"mode", Value(2)}}));
  EXPECT_FALSE(bed.JoinRoom(live, "shared"));
  // To a client of another version the room does not exist: the answer is the same as for a name
  // nobody has used.
  EXPECT_EQ(live.Last<ToClient::JoinRoomFailed>()->code, ErrorCode::RoomNotFound);
  // The same name in another version is another room.
  ASSERT_TRUE(bed.CreateRoom(live, RoomMessages::MatchRoom(2, "shared")));
  // Actor 1 shows that the client opened a new room and did not land in the one of the same name.
  EXPECT_EQ(live.Last<ToClient::JoinedRoom>()->localActor, 1);
  EXPECT_EQ(bed.Server().RoomCount(), 2u);
}

TEST(MatchmakingTest, ActorNumbersAreNeverReusedAndEmptyRoomsGo) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> members = bed.MakeRoom(2, "r");
  RoomTestClient& b = *members[1];
  ASSERT_TRUE(b->LeaveRoom());
  // The client has to be back at the master before it can join again, since a join from inside a
  // room is refused.
  ASSERT_TRUE(bed.WaitFor<ToClient::LeftRoom>(b));
  EXPECT_EQ(b->GetState(), platform::room::RoomTransport::State::ConnectedToMaster);
  ASSERT_TRUE(bed.JoinRoom(b, "r"));
  // Numbers 1 and 2 have been given out, so the returning client becomes 3, though 2 is free
  // again.
  EXPECT_EQ(b.Actor(), 3);

  for (RoomTestClient* m : members) (*m)->LeaveRoom();
  // The old room must be gone before its name is used again, or the creation would fail with
  // RoomNameTaken.
  ASSERT_TRUE(bed.PumpUntil([&] { return bed.Server().RoomCount() == 0; }));
  ASSERT_TRUE(bed.CreateRoom(*members[0], RoomMessages::MatchRoom(2, "r")));
  // The new room counts from 1 again, so numbers are unique only within the life of one room.
  EXPECT_EQ(members[0]->Actor(), 1);
}

TEST(MatchmakingTest, RefusedRequestsSayWhy) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> members = bed.MakeRoom(1, "taken");
  RoomTestClient& other = bed.AddClient();
  ASSERT_TRUE(bed.Connect(other));

  EXPECT_FALSE(bed.CreateRoom(other, RoomMessages::MatchRoom(2, "taken")));
  EXPECT_EQ(other.Last<ToClient::CreateRoomFailed>()->code, ErrorCode::RoomNameTaken);
  // This asks for 33 players, a number the server refuses as invalid.
  EXPECT_FALSE(bed.CreateRoom(other, {"big", 33, {}, {}}));
  EXPECT_EQ(other.Last<ToClient::CreateRoomFailed>()->code, ErrorCode::InvalidRequest);
  // The same property may not be listed twice for the lobby.
  EXPECT_FALSE(bed.CreateRoom(other, {"dup", 8, {}, {"mode", "mode"}}));
  EXPECT_EQ(other.Last<ToClient::CreateRoomFailed>()->code, ErrorCode::InvalidRequest);
  EXPECT_FALSE(bed.JoinRoom(other, "nowhere"));
  EXPECT_EQ(other.Last<ToClient::JoinRoomFailed>()->code, ErrorCode::RoomNotFound);

  RoomTestClient& member = *members[0];
  // No name is given and the same kind of request succeeds for a client at the master, so being in
  // a room is the only ground for refusal.
  EXPECT_FALSE(bed.CreateRoom(member, RoomMessages::MatchRoom(2)));
  EXPECT_EQ(member.Last<ToClient::CreateRoomFailed>()->code, ErrorCode::AlreadyInRoom);
  EXPECT_FALSE(bed.JoinRandom(member, {}));
  EXPECT_EQ(member.Last<ToClient::JoinRandomFailed>()->code, ErrorCode::AlreadyInRoom);
}

TEST(MatchmakingTest, NickNameSetAtTheMasterTravelsIntoTheRoom) {
  RoomTestBed bed;
  RoomTestClient& a = bed.AddClient();
  RoomTestClient& b = bed.AddClient();
  ASSERT_TRUE(bed.Connect(a) && bed.Connect(b));
  ASSERT_TRUE(a->SetNickName("Alpha"));
  ASSERT_TRUE(b->SetNickName("Bravo"));
  ASSERT_TRUE(bed.CreateRoom(a, RoomMessages::MatchRoom(2, "r")));
  ASSERT_TRUE(bed.JoinRoom(b, "r"));
  std::vector<protocol::PlayerInfo> players = b.Last<ToClient::JoinedRoom>()->players;
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0].nickName, "Alpha");
  EXPECT_EQ(players[1].nickName, "Bravo");
  ASSERT_TRUE(bed.WaitFor<ToClient::PlayerEntered>(a));
  // A member already in the room learns the newcomer's name from PlayerEntered, without a separate
  // notice.
  EXPECT_EQ(a.Last<ToClient::PlayerEntered>()->player.nickName, "Bravo");

  // Once in a room, a change of name goes out to the other member as NickNameChanged with the
  // actor number, here 2.
  ASSERT_TRUE(b->SetNickName("Bravo2"));
  ASSERT_TRUE(bed.WaitFor<ToClient::NickNameChanged>(a));
  EXPECT_EQ(*a.Last<ToClient::NickNameChanged>(), (ToClient::NickNameChanged{2, "Bravo2"}));
}

}  // namespace
