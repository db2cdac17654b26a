/*
 * Runs whole matches with several simulated clients and compares what they see. The first test
 * reads players' slots through other clients and measures the distances between spawn points. The
 * second sends throws through the stage: two with non-finite vectors, which must change nothing,
 * then finite ones, whose effect is timed on the sender and on the other client. Counts of tagged
 * objects show whether a throw took effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/match/FreeForAllStageController.h"
#include "game/match/PhotonMatchingManager.h"
#include "platform/room/client/NetworkView.h"
#include "tests/game/match/MatchSteps.h"

namespace testkit::match {
namespace {

TEST(FreeForAllSlotTest, EachPlayerTakesTheLowestFreeSlotAndStartsOnAFreePoint) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Destroyer, TankType::Destroyer, TankType::Destroyer});
  ASSERT_EQ(clients.size(), 3u);
  for (size_t i = 0; i < clients.size(); ++i) {
    // Each slot is read through the next client, wrapping at the end, so with three clients client
    // 2 is read by client 0 and no client is asked about itself.
    MatchClient& viewer = *clients[(i + 1) % clients.size()];
    platform::room::RoomPlayer player = viewer.Room().PlayerByActorNumber(clients[i]->ActorNumber());
    EXPECT_EQ(PhotonMatchingManager::GetTeam(player), i + 1) << "slot as every client reads it";
  }
  // Three tanks on three different points.
  for (size_t i = 0; i < clients.size(); ++i) {
    for (size_t j = i + 1; j < clients.size(); ++j) {
      EXPECT_GT(engine::Vector3::Distance(clients[i]->MyTank()->GetTransform().Position(),
                                          clients[j]->MyTank()->GetTransform().Position()),
                1.0f);
    }
  }
}

TEST(PickUpThrowTest, AThrowWithANonFiniteVectorChangesNothingAndASoundOneReachesEveryClient) {
  MatchTestBed bed;
  auto clients = bed.StartMatch({TankType::Destroyer, TankType::Destroyer});
  ASSERT_EQ(clients.size(), 2u);
  // Later checks are relative to this count, so the stage may hold gold already.
  const int before = CountTagged(*clients[1], "GoldTag");
  engine::LogCapture log;
  clients[0]->In([&] {
    auto* stage = static_cast<StageController*>(StageController::_instance);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Rpc is called directly, without PopGold. One call has a NaN in the second vector and the
    // other an infinity in the first, so both arguments are covered.
    stage->GetNetworkView()->Rpc("RpcPopGold", platform::room::protocol::RpcTarget::All,
                                 engine::Vector3(0, 1, 0), engine::Vector3(nan, 0, 0));
    stage->GetNetworkView()->Rpc("RpcPopGold", platform::room::protocol::RpcTarget::All,
                                 engine::Vector3(std::numeric_limits<float>::infinity(), 1, 0),
                                 engine::Vector3());
  });
  bed.Step(5);
  for (MatchClient* viewer : clients)
    EXPECT_EQ(CountTagged(*viewer, "GoldTag"), before) << viewer->NickName();
  // The room layer refuses to send it; the receivers drop such a call from a raw peer as well.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "remote call RpcPopGold not sent"));

  // A sound throw reaches both clients; the big crown comes back through the server.
  clients[0]->In([&] {
    auto* stage =
        dynamic_cast<FreeForAllStageController*>(static_cast<StageController*>(StageController::_instance));
    stage->PopGold(engine::Vector3(0, 1, 0));
    stage->PopBigCrown(engine::Vector3(0, 1, -3));
  });
  // Taken after PopBigCrown yet still a true baseline, because the sender's crown does not appear
  // until the echo arrives in a later frame. Gold is the opposite: its count is already one higher
  // here, before a step.
  const int crownsBefore = CountTagged(*clients[0], "CrownTag");
  EXPECT_EQ(CountTagged(*clients[0], "GoldTag"), before + 1) << "a call to all runs at once on the sender";
  EXPECT_TRUE(bed.StepUntil([&] { return CountTagged(*clients[1], "GoldTag") == before + 1; }, 30));
  EXPECT_TRUE(bed.StepUntil([&] { return CountTagged(*clients[0], "CrownTag") == crownsBefore + 1; }, 30))
      << "the sender makes its big crown when the server's echo arrives";
}

}  // namespace
}  // namespace testkit::match
