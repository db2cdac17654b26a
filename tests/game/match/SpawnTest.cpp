/*
 * Starts a two-client match with different tanks and checks that the second client holds its own
 * copy of the tank the first one plays.
 */
#include <gtest/gtest.h>

#include "game/battle/tank/PlayerCharacterController.h"
#include "game/battle/tank/TankController.h"
#include "tests/testkit/match/MatchTestBed.h"

namespace testkit::match {
namespace {

TEST(SpawnTest, TwoClientsSpawnAndSeeEachOther) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Destroyer, TankType::Mammoth});
  ASSERT_EQ(clients.size(), 2u);
  EXPECT_NE(clients[1]->CopyOf(clients[0]->MyTank()), nullptr);
}

}  // namespace
}  // namespace testkit::match
