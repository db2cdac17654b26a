/*
 * Checks skills, grenades and pickups between two clients that each hold their own copy of every
 * tank. Start brings both clients into one room and waits until each sees the other; then a test
 * acts on one client and steps the bed until the other has received the result. Code that touches
 * a client's world or game data runs inside that client's In call. The tests tell apart what every
 * copy shows, such as icons, effects and the flying grenade, from what the owner alone decides,
 * such as crowns, HP and the power-up multiplier.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankMotor.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/ui/battle/CharacterHudController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"
#include "tests/game/battle/tank/TankFixture.h"
#include "tests/testkit/match/MatchArena.h"
#include "tests/testkit/match/MatchConfig.h"
#include "tests/testkit/match/MatchTestBed.h"

namespace testkit::match {
namespace {

using platform::room::protocol::RpcTarget;

// Two clients in one free-for-all room; a's tank carries the skill under test.
class PublicSkillNetworkTest : public ::testing::Test {
 protected:
  // The skill and its level are set before joining because the tank is equipped when it spawns,
  // and a skill of level 0 equips nothing. The tank is fetched last, since it exists only after
  // the client has been placed.
  void Start(PublicSkillType skill) {
    a = &bed.AddClient(TankType::Destroyer);
    b = &bed.AddClient(TankType::Gatling);
    for (MatchClient* client : {a, b}) {
      client->In([&] {
        GameData::SetSelectedPublicSkill(skill);
        GameData::_publicSkillLevel[static_cast<int>(skill)] = 1;
      });
    }
    ASSERT_TRUE(bed.Join(*a));
    ASSERT_TRUE(bed.Join(*b));
    ASSERT_TRUE(bed.WaitUntilPlaced(*a));
    ASSERT_TRUE(bed.WaitUntilPlaced(*b));
    ASSERT_TRUE(bed.WaitUntilAllSeeAll());
    bed.StepSeconds(1.6f);  // past the spawn invincibility
    tank = a->MyTank();
  }

  // The configuration and the skill levels are the process's own for now: leave them as found.
  void TearDown() override {
    for (MatchClient* client : {a, b}) {
      // The pointers are still null if a test ended before Start added its clients.
      if (client == nullptr) continue;
      client->In([] {
        // None comes after the real skills in the enumeration, so it serves as the end of the
        // loop.
        for (int i = 0; i < static_cast<int>(PublicSkillType::None); ++i) GameData::_publicSkillLevel[i] = 0;
        GameData::SetSelectedPublicSkill(PublicSkillType::AttackUp);
        GameConfig::_publicSkillStatList[static_cast<int>(PublicSkillType::Grenade)]._range = 0;
      });
    }
  }

  // Moves the client's own tank only. The other client's copy follows through the network, so the
  // bed has to be stepped before that side sees the new place.
  void MoveTo(MatchClient& client, const engine::Vector3& at) {
    client.In([&] {
      client.MyTank()->GetTankMotor()->SetMoveDirection({0, 1, 0});
      client.MyTank()->GetTankMotor()->SetFixedPosition(at);
    });
  }

  static bool ShowsIcon(const TankController* copy) {
    CharacterHudController* hud = copy->GetTankHud();
    if (hud == nullptr) return false;
    // The search includes inactive children, so a hidden icon is found and reported by its enabled
    // flag.
    for (engine::Image* image : hud->GetGameObject().GetComponentsInChildren<engine::Image>(true)) {
      if (image->GetGameObject().GetName() == "BuffIcon") return image->IsEnabled();
    }
    return false;
  }

  // Looks at direct children only and skips those being destroyed, so an effect that has just
  // ended no longer counts.
  static bool HasChild(const TankController* copy, const char* name) {
    for (engine::Transform* child : copy->GetTransform().Children()) {
      if (child->GetGameObject().GetName() == name && !child->GetGameObject().IsDestroying()) return true;
    }
    return false;
  }

  MatchTestBed bed;
  // The bed owns the clients and their tanks; these pointers are borrowed and stay null until
  // Start.
  MatchClient* a = nullptr;
  MatchClient* b = nullptr;
  TankController* tank = nullptr;
};

TEST_F(PublicSkillNetworkTest, TheOwnersSkillShowsOnEveryCopyAndEndsThere) {
  Start(PublicSkillType::AttackUp);
  ASSERT_TRUE(a->In([&] { return tank->UsePublicSkill(); }));
  TankController* copy = b->CopyOf(tank);
  ASSERT_TRUE(bed.StepUntil([&] { return ShowsIcon(copy); }));
  EXPECT_TRUE(HasChild(copy, "PowerUpEffect"));
  EXPECT_EQ(copy->GetPowerUpRatio(), 1.0f) << "the multiplier lives on the owner's copy only";
  // The other client shows the icon and the effect without knowing which skill is equipped.
  EXPECT_EQ(b->CopyOf(tank)->GetPublicSkillType(), PublicSkillType::None);

  // Long enough for a level 1 skill to run out on both clients.
  bed.StepSeconds(3.2f);
  EXPECT_FALSE(ShowsIcon(tank));
  EXPECT_FALSE(ShowsIcon(copy));
  EXPECT_FALSE(HasChild(copy, "PowerUpEffect"));
}

TEST_F(PublicSkillNetworkTest, SkillCallsForgedForAnotherPlayersTankAreDropped) {
  Start(PublicSkillType::AttackUp);
  // Capturing starts after the setup, so the log counts below come from the calls made here.
  tanktest::LogCapture log;
  b->In([&] {
    // This is b's copy of a tank that a owns, so b has no right to send these calls for it.
    platform::room::NetworkView* view = b->CopyOf(tank)->GetNetworkView();
    view->Rpc("RpcPlayPublicSkillIcon", RpcTarget::All, int32_t{0});
    view->Rpc("RpcPlayPublicSkillEffect", RpcTarget::All, int32_t{0}, 100.0f);
    view->Rpc("RpcShootGrenade", RpcTarget::All, engine::Vector3{}, engine::Vector3{1, 0, 0});
    view->Rpc("RpcProcessGetCrown", view->Owner(), int32_t{7});
    view->Rpc("RpcProcessGetHealpack", view->Owner(), 100.0f);
  });
  // Gives the calls time to reach both clients before their absence is checked.
  bed.StepSeconds(0.5f);
  for (MatchClient* client : {a, b}) {
    TankController* copy = client->CopyOf(tank);
    EXPECT_FALSE(ShowsIcon(copy)) << client->NickName();
    EXPECT_FALSE(HasChild(copy, "PowerUpEffect")) << client->NickName();
    EXPECT_EQ(client->World().Find("GrenadeObject"), nullptr) << client->NickName();
    EXPECT_EQ(copy->GetCrownCount(), 0) << client->NickName();
  }
  // Both clients drop each call to all once; the owner drops the two calls addressed to it.
  EXPECT_EQ(log.Count("RpcPlayPublicSkillIcon dropped"), 2);
  EXPECT_EQ(log.Count("RpcPlayPublicSkillEffect dropped"), 2);
  EXPECT_EQ(log.Count("RpcShootGrenade dropped"), 2);
  EXPECT_EQ(log.Count("RpcProcessGetCrown dropped"), 1);
  EXPECT_EQ(log.Count("RpcProcessGetHealpack dropped"), 1);
}

// Every client collects the crown on its own copy of the arena; only the client that owns the
// touching tank credits it.
TEST_F(PublicSkillNetworkTest, APickUpIsCreditedByTheTouchingTanksOwnerOnly) {
  Start(PublicSkillType::AttackUp);
  auto earnedOnA = [&] {
    return a->In([] { return static_cast<int>(GameData::_currentGameEarnedCrownCount); });
  };
  // The counter may not be zero after the setup, so the credit is measured as a difference.
  const int crownsBefore = earnedOnA();
  MoveTo(*a, {MatchArena::kCrownSpot.x, 0, MatchArena::kCrownSpot.z});
  ASSERT_TRUE(bed.StepUntil([&] { return a->World().Find("Crown") == nullptr; }));
  ASSERT_TRUE(bed.StepUntil([&] { return b->World().Find("Crown") == nullptr; }))
      << "b's copy of a's tank takes b's copy of the crown";
  bed.StepSeconds(0.5f);
  EXPECT_EQ(tank->GetCrownCount(), 1);
  EXPECT_EQ(b->MyTank()->GetCrownCount(), 0);
  EXPECT_EQ(earnedOnA() - crownsBefore, 1) << "credited once";
  // The contact on b credits nothing; b learns the count from a's state.
  EXPECT_EQ(b->CopyOf(tank)->GetCrownCount(), 1) << "by the stream";
}

TEST_F(PublicSkillNetworkTest, AGrenadeFliesOnEveryClientAndHurtsTheTargetOnItsOwner) {
  Start(PublicSkillType::Grenade);
  // Set after Start, and put back to 0 by TearDown so that it does not reach other tests. At 4
  // units b's tank is well within a range of 10.
  a->In([] { GameConfig::_publicSkillStatList[static_cast<int>(PublicSkillType::Grenade)]._range = 10; });
  MoveTo(*a, {0, 0, 0});
  MoveTo(*b, {4, 0, 0});
  // The thrower picks its target from its own copies, so a has to receive b's new place first.
  bed.StepSeconds(1.0f);
  ASSERT_TRUE(a->In([&] { return tank->UsePublicSkill(); }));
  ASSERT_TRUE(bed.StepUntil([&] { return b->World().Find("GrenadeObject") != nullptr; }));
  TankController* target = b->MyTank();
  ASSERT_TRUE(bed.StepUntil([&] { return target->GetHp() < MatchConfig::kHp; }));
  // The damage is the grenade's figure for level 1, the level that Start gave to both clients.
  EXPECT_FLOAT_EQ(target->GetHp(),
                  MatchConfig::kHp - a->In([] { return GameConfig::_publicSkillStatList[7].GetStat(1); }));
}

}  // namespace
}  // namespace testkit::match
