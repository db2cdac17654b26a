/*
 * Checks how a copy of a player character reads the state its owner streams. The values carry no
 * names, so writer and reader depend on the same order: tank type, player state, kills, skin. The
 * parameterized test gives a copy one good tick and then a second one, and compares all four
 * values with what should have been kept or replaced. The last test passes an owner's written
 * values straight to a copy, without a network in between.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/battle/tank/PlayerCharacterController.h"
#include "platform/room/client/RoomClient.h"
#include "platform/room/client/StateReader.h"
#include "platform/room/client/StateWriter.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace {

using platform::room::protocol::Value;

// The values are the second tick in stream order; the other fields are what the copy should hold
// after reading it.
struct StreamCase {
  const char* name;
  std::vector<Value> values;
  TankType tankType;
  PlayerState playerState;
  int killCount;
  int skinIndex;
};

class PlayerCharacterStreamTest : public ::testing::TestWithParam<StreamCase> {};

// A copy starts as Gatling, InPlay, 2 kills, skin 1 (from an earlier tick), then reads one tick.
TEST_P(PlayerCharacterStreamTest, ACopyTakesEachStreamedValueOnlyWithinItsRange) {
  testkit::SimulatedWorld sim;
  auto& room = sim.World().Service<platform::room::RoomClient>();
  auto* copy = engine::GameObject::Create("Player")->AddComponent<PlayerCharacterController>();
  // This tick sets a known state that differs from most values sent next, so a rejected value is
  // seen to keep its earlier one and not a default.
  const std::vector<Value> earlier{Value(int32_t{2}), Value(int32_t{1}), Value(int32_t{2}),
                                   Value(int32_t{1})};
  platform::room::StateReader first(earlier, room);
  copy->OnReadState(first);

  // The second tick goes to the same copy, so the expected result is a mix of both ticks.
  const StreamCase& c = GetParam();
  platform::room::StateReader reader(c.values, room);
  copy->OnReadState(reader);
  EXPECT_EQ(copy->GetTankType(), c.tankType);
  EXPECT_EQ(copy->GetPlayerState(), c.playerState);
  EXPECT_EQ(copy->GetKillCount(), c.killCount);
  EXPECT_EQ(copy->GetSelectedSkinIndex(), c.skinIndex);
}

// An integer out of range is dropped alone: with type 9 the tank stays Gatling, yet the kills
// still go from 2 to 3. A value of the wrong kind or a missing value drops the whole tick: in
// WrongKind the 9 kills are a usable number but the count stays at 2, and in TooShort the valid
// type 0 is not taken either. The case name becomes the test's suffix, so it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ticks, PlayerCharacterStreamTest,
    ::testing::Values(
        StreamCase{"InRange",
                   {Value(int32_t{6}), Value(int32_t{2}), Value(int32_t{5}), Value(int32_t{3})},
                   TankType::Hook,
                   PlayerState::Dead,
                   5,
                   3},
        StreamCase{"TankTypeOutOfRange",
                   {Value(int32_t{9}), Value(int32_t{1}), Value(int32_t{3}), Value(int32_t{1})},
                   TankType::Gatling,
                   PlayerState::InPlay,
                   3,
                   1},
        StreamCase{"NegativeValues",
                   {Value(int32_t{-1}), Value(int32_t{-1}), Value(int32_t{-4}), Value(int32_t{-2})},
                   TankType::Gatling,
                   PlayerState::InPlay,
                   2,
                   1},
        StreamCase{"StateAndSkinTooLarge",
                   {Value(int32_t{0}), Value(int32_t{3}), Value(int32_t{2}), Value(int32_t{1000})},
                   TankType::Destroyer,
                   PlayerState::InPlay,
                   2,
                   1},
        StreamCase{"WrongKind",
                   {Value(1.5f), Value(int32_t{0}), Value(int32_t{9}), Value(int32_t{0})},
                   TankType::Gatling,
                   PlayerState::InPlay,
                   2,
                   1},
        StreamCase{"TooShort",
                   {Value(int32_t{0}), Value(int32_t{0})},
                   TankType::Gatling,
                   PlayerState::InPlay,
                   2,
                   1}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

TEST(PlayerCharacterStreamOrderTest, TheOwnerWritesTypeStateKillsAndSkinInThatOrder) {
  testkit::SimulatedWorld sim;
  auto& room = sim.World().Service<platform::room::RoomClient>();
  auto* owner = engine::GameObject::Create("Player")->AddComponent<PlayerCharacterController>();
  // Tesla and InPlay are set explicitly so that the copy can be checked for values that came
  // through the stream.
  owner->SetTankType(TankType::Tesla);
  owner->SetPlayerState(PlayerState::InPlay);
  platform::room::protocol::ValueArray written;
  platform::room::StateWriter writer(written);
  owner->OnWriteState(writer);
  auto* copy = engine::GameObject::Create("Copy")->AddComponent<PlayerCharacterController>();
  platform::room::StateReader reader(written, room);
  copy->OnReadState(reader);
  // The read must neither run short nor meet a wrong kind, and the size pins the count at four; a
  // value added on the writing side alone would fail here.
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(written.size(), 4u);
  EXPECT_EQ(copy->GetTankType(), TankType::Tesla);
  EXPECT_EQ(copy->GetPlayerState(), PlayerState::InPlay);
}

}  // namespace
