/*
 * Connects a single client in practice mode and checks which tank and skin it gets. Each case sets
 * the practice choice in the static game data, connects, waits for the tank to appear and compares
 * the outcome, including whether a warning was logged.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/battle/tank/PlayerCharacterController.h"
#include "game/battle/tank/TankController.h"
#include "game/data/GameData.h"
#include "game/match/PhotonMatchingManager.h"
#include "platform/room/client/RoomClient.h"
#include "tests/testkit/match/MatchTestBed.h"

namespace testkit::match {
namespace {

struct PracticeCase {
  TankType practiceType;
  int practiceSkin;
  TankType expected;
  int expectedSkin;
};

class PracticeTankTest : public ::testing::TestWithParam<PracticeCase> {};

// The practice arena runs offline; an unset or unknown practice tank becomes a Destroyer.
TEST_P(PracticeTankTest, ThePracticeArenaUsesThePracticeTankOrADestroyer) {
  const PracticeCase c = GetParam();
  MatchTestBed bed;
  MatchClient& client = bed.AddClient();
  engine::LogCapture log;
  client.In([&] {
    // Both values have to be in place before Connect, which leads to the tank being created from
    // them.
    GameData::_practiceTankType = c.practiceType;
    GameData::_practiceTankSkinIndex = c.practiceSkin;
    client.Matching()->Connect(StageController::GameMode::Practice);
  });
  ASSERT_TRUE(bed.StepUntil([&] { return client.MyTank() != nullptr; }));
  EXPECT_TRUE(client.Room().OfflineMode());
  EXPECT_EQ(client.MyTank()->GetTankType(), c.expected);
  EXPECT_EQ(client.MyCharacter()->GetSelectedSkinIndex(), c.expectedSkin);
  // Compares two conditions, so the warning must appear when the type was replaced and must be
  // absent when it was kept.
  EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "cannot play; a Destroyer is used"),
            c.expected != c.practiceType);
  client.In([] { GameData::_practiceTankType = TankType::None; });
}

// A replaced type loses its skin too: None with skin 3 becomes a Destroyer with skin 0.
INSTANTIATE_TEST_SUITE_P(Types, PracticeTankTest,
                         ::testing::Values(PracticeCase{TankType::Missile, 2, TankType::Missile, 2},
                                           PracticeCase{TankType::None, 3, TankType::Destroyer, 0},
                                           PracticeCase{static_cast<TankType>(42), 1, TankType::Destroyer,
                                                        0}));

}  // namespace
}  // namespace testkit::match
