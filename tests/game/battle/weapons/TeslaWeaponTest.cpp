/*
 * Plays matches of a Tesla against two other tanks and checks its fan of lightning bolts, its idle
 * crackle and its stun shot on several clients at once. The shooter's client picks the targets,
 * switches bolt slots on and sends remote calls; the other clients show the slots from those
 * calls, and a victim's hit points change on its own client. A case therefore places the tanks,
 * clears the call trace, holds or releases the aim, and then reads the shooter directly but waits
 * for the other copies. The order of the sent calls is part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/weapons/TeslaSecondaryBulletController.h"
#include "game/battle/weapons/TeslaWeaponController.h"
#include "game/match/PropHealthController.h"
#include "tests/game/battle/weapons/WeaponKindBed.h"
#include "tests/testkit/match/MatchConfig.h"

namespace weapons::testing {
namespace {

using engine::Vector3;
using platform::room::protocol::RpcTarget;
using testkit::match::MatchConfig;
using Calls = std::vector<std::string>;

// Used as a filter on the trace. The order here does not matter, since the results come back in
// the order the calls were sent.
const Calls kBoltCalls{"RpcSetOnOffLightningBoltEffect",
                       "RpcSetEndPointWorldPosition",
                       "RpcSetOnOffIdleBoltEffect",
                       "RpcSetOnOffGunLightningEffect",
                       "RpcPlayHitColorEffect",
                       "RpcAttackByEnemy",
                       "RpcAddDamage"};

// Gives null when the tank carries another kind of weapon, which SetUp checks for the copy.
TeslaWeaponController* WeaponOf(TankController* tank) {
  return dynamic_cast<TeslaWeaponController*>(tank->GetTankWeapon());
}

// Counts the slots switched on, whichever they are, so a case can wait for a number without naming
// slots.
int SlotsOn(const TeslaWeaponController& weapon) {
  int on = 0;
  for (int i = 0; i < weapon.GetSlotCount(); ++i) on += weapon.IsSlotOn(i) ? 1 : 0;
  return on;
}

class TeslaWeaponTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp keeps the test body from running, so cases can rely on the match
    // being up and on both pointers.
    ASSERT_TRUE(bed.Ready());
    shooter = bed.Client(0).MyTank();
    copy = WeaponOf(bed.Client(1).CopyOf(shooter));
    ASSERT_NE(copy, nullptr);
  }

  // Holds the fire control for `frames` frames (one shot is processed within three).
  void Hold(const Vector3& aim, int frames) {
    // The aim stays set after the steps have run, so the tank goes on firing through later steps
    // until Release clears it.
    bed.Client(0).Aim(aim);
    bed.Bed().Step(frames);
  }
  void Release() {
    // One step is needed for the tank to notice that the aim is gone; the shooter's own bolts are
    // off after it.
    bed.Client(0).Aim(std::nullopt);
    bed.Bed().Step(1);
  }
  bool CopyShowsSlots(int count) {
    // The slots of the copy follow remote calls, which take time to arrive, so this polls for up
    // to 240 steps instead of reading once.
    return bed.Bed().StepUntil([&] { return SlotsOn(*copy) == count; }, 240);
  }
  // A wall on the shooter's client only: the shooter alone decides what its rays meet.
  void WallAt(const Vector3& centre) {
    bed.Client(0).In([&] {
      engine::GameObject* wall = engine::GameObject::Create("InnerWall");
      wall->SetTag("WallTag");
      wall->SetLayer(engine::Layers::Ground);
      wall->GetTransform().SetPosition(centre);
      // The wall is 0.2 thick, so its near face lies 0.1 before the centre. With the centre at z
      // 2.5 that is 2.4, where a bolt from the origin has to end.
      wall->AddComponent<engine::BoxCollider>()->SetSize({3, 2, 0.2f});
    });
    bed.Bed().Step(2);
  }

  // Client 0 drives the Tesla, client 1 the Gatling and client 2 the Destroyer.
  WeaponKindBed bed{{TankType::Tesla, TankType::Gatling, TankType::Destroyer}};
  TankController* shooter = nullptr;
  // Client 1's copy of the shooter's weapon, which changes only through what arrives over the
  // network.
  TeslaWeaponController* copy = nullptr;
};

TEST_F(TeslaWeaponTest, TwoTanksAndAPropInTheFanTakeOneBoltEach) {
  TankController* left = bed.Client(1).MyTank();
  TankController* right = bed.Client(2).MyTank();
  // The targets stand 5 units ahead of the shooter and 1.5 to either side, so both fall inside the
  // fan.
  ASSERT_TRUE(bed.Place(1, {-11.5f, 0, -11}));
  ASSERT_TRUE(bed.Place(2, {-8.5f, 0, -11}));
  ASSERT_TRUE(bed.Place(0, {-10, 0, -16}));
  PropHealthController* prop = bed.Client(0).World().Find("PropA")->GetComponent<PropHealthController>();
  const float propHp = prop->GetHp();
  // Placing the tanks may leave calls in the trace, so it is cleared right before the shot whose
  // calls are compared.
  bed.ClearTrace();
  Hold({0, 0, 1}, 3);
  TeslaWeaponController* weapon = WeaponOf(shooter);
  // Slots 0 and 1 end on the tanks' turrets, slot 2 on the prop; the rest stay off.
  EXPECT_EQ(SlotsOn(*weapon), 3);
  // The index is that of the next free slot, so three bolts on slots 0 to 2 leave it at 3.
  EXPECT_EQ(weapon->GetCurrBoltIndex(), 3);
  EXPECT_TRUE(weapon->GetGunLightningEffect()->IsPlaying());
  std::vector<Vector3> turrets{left->GetTankModel()->GetTurretTransform()->Position(),
                               right->GetTankModel()->GetTurretTransform()->Position()};
  // Either tank may have either slot, so an end point counts when it lies near one of the two
  // turrets.
  for (int i = 0; i < 2; ++i) {
    const Vector3 end = weapon->GetTargetPoint(i);
    const bool onATurret =
        Vector3::Distance(end, turrets[0]) < 0.2f || Vector3::Distance(end, turrets[1]) < 0.2f;
    EXPECT_TRUE(onATurret) << "slot " << i;
  }
  EXPECT_LT(Vector3::Distance(weapon->GetTargetPoint(2), prop->GetTransform().Position()), 1.0f);
  // Tanks are handled before props. For a tank the hit calls go out before its bolt, for the prop
  // the bolt goes out before its damage, and the gun lightning follows once after the targets.
  EXPECT_EQ(bed.Sent(kBoltCalls),
            (Calls{"RpcPlayHitColorEffect", "RpcAttackByEnemy", "RpcSetOnOffLightningBoltEffect",
                   "RpcSetEndPointWorldPosition", "RpcPlayHitColorEffect", "RpcAttackByEnemy",
                   "RpcSetOnOffLightningBoltEffect", "RpcSetEndPointWorldPosition",
                   "RpcSetOnOffLightningBoltEffect", "RpcSetEndPointWorldPosition", "RpcAddDamage",
                   "RpcSetOnOffGunLightningEffect"}));
  // The other copy switches the same slots on, holding the end points there.
  ASSERT_TRUE(CopyShowsSlots(3));
  // The end point travels as a world position and the copy does not cast rays of its own, hence
  // the tight tolerance.
  EXPECT_LT(Vector3::Distance(copy->GetEndPoint(2)->Position(), weapon->GetTargetPoint(2)), 1e-3f);
  // The damage is applied by the owners of the two tanks, so their hit points drop some steps
  // after the shot. Exact equality then shows that neither was hit twice.
  ASSERT_TRUE(bed.Bed().StepUntil(
      [&] { return left->GetHp() < MatchConfig::kHp && right->GetHp() < MatchConfig::kHp; }, 240));
  EXPECT_FLOAT_EQ(left->GetHp(), MatchConfig::kHp - MatchConfig::kDamage);
  EXPECT_FLOAT_EQ(right->GetHp(), MatchConfig::kHp - MatchConfig::kDamage);
  EXPECT_FLOAT_EQ(prop->GetHp(), propHp - MatchConfig::kDamage);
  // Releasing switches every bolt and the gun lightning off on every copy.
  Release();
  EXPECT_EQ(SlotsOn(*weapon), 0);
  EXPECT_FALSE(weapon->GetGunLightningEffect()->IsPlaying());
  ASSERT_TRUE(CopyShowsSlots(0));
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return !copy->GetGunLightningEffect()->IsPlaying(); }, 240));
}

TEST_F(TeslaWeaponTest, ATankBehindAWallGetsABoltThatEndsAtTheWallAndNoDamage) {
  ASSERT_TRUE(bed.Place(1, {0, 0, 5}));
  ASSERT_TRUE(bed.Place(2, {15, 0, 15}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
  WallAt({0, 1, 2.5f});
  bed.ClearTrace();
  Hold({0, 0, 1}, 3);
  TeslaWeaponController* weapon = WeaponOf(shooter);
  EXPECT_EQ(SlotsOn(*weapon), 1);
  EXPECT_NEAR(weapon->GetTargetPoint(0).z, 2.4f, 0.05f);
  Release();
  // Gives a hit call time to show up in the trace before its absence is checked.
  bed.Bed().StepSeconds(0.3f);
  EXPECT_EQ(bed.Sent({"RpcAttackByEnemy", "RpcPlayHitColorEffect"}), Calls{});
  EXPECT_FLOAT_EQ(bed.Client(1).MyTank()->GetHp(), MatchConfig::kHp);
}

TEST_F(TeslaWeaponTest, HoldingFireAtNothingCrackles_OnceUntilReleased_AndTheEmptyMagazineSendsOnlyChanges) {
  ASSERT_TRUE(bed.Place(1, {15, 0, 15}));
  ASSERT_TRUE(bed.Place(2, {-15, 0, 15}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}, {1, 0, 0}));
  bed.ClearTrace();
  // Three bullets at 0.5 s each, then the magazine stays empty while the control is held.
  Hold({1, 0, 0}, 100);
  TeslaWeaponController* weapon = WeaponOf(shooter);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 0);
  EXPECT_TRUE(weapon->GetIdleEffectObj()->ActiveSelf() == false) << "the empty magazine ends the crackle";
  // The crackle goes on at most once per shot and off at the empty magazine; the empty frames
  // after it send nothing, not even the gun lightning's "off".
  const Calls idle = bed.Sent(kBoltCalls);
  EXPECT_EQ(bed.Sent({"RpcSetOnOffGunLightningEffect"}), Calls{});
  // An even count means that each switch to on is paired with one to off. At most two such pairs
  // may go out over the three shots.
  EXPECT_EQ(idle.size() % 2, 0u);
  EXPECT_LE(idle.size(), 4u);
  Release();
  // Release finds the crackle already off and must not send a second off, so the number of calls
  // stays the same.
  bed.Bed().Step(5);
  EXPECT_EQ(bed.Sent(kBoltCalls).size(), idle.size());
}

TEST_F(TeslaWeaponTest, HoldingFireAtNothingShowsTheIdleCrackleOnEveryCopy) {
  ASSERT_TRUE(bed.Place(1, {15, 0, 15}));
  ASSERT_TRUE(bed.Place(2, {-15, 0, 15}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}, {1, 0, 0}));
  // Three frames see one shot through and leave bullets in the magazine, so the crackle is still
  // on when it is read.
  Hold({1, 0, 0}, 3);
  EXPECT_TRUE(WeaponOf(shooter)->GetIdleEffectObj()->ActiveSelf());
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return copy->GetIdleEffectObj()->ActiveSelf(); }, 240));
  Release();
  EXPECT_FALSE(WeaponOf(shooter)->GetIdleEffectObj()->ActiveSelf());
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return !copy->GetIdleEffectObj()->ActiveSelf(); }, 240));
}

TEST_F(TeslaWeaponTest, ReleasingDuringTheShotStillDamagesButLeavesNoBolt) {
  ASSERT_TRUE(bed.Place(1, {0, 0, 5}));
  ASSERT_TRUE(bed.Place(2, {15, 0, 15}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
  bed.ClearTrace();
  // One frame is about 0.017 s, less than the 0.02 s between the trigger and the processing of the
  // shot. The shot is thus processed after the release: it keeps its damage but must not switch on
  // a bolt that no later release would clear.
  Hold({0, 0, 1}, 1);
  Release();  // before the 0.02 s of the shot are over
  bed.Bed().Step(3);
  TeslaWeaponController* weapon = WeaponOf(shooter);
  EXPECT_EQ(SlotsOn(*weapon), 0);
  EXPECT_EQ(weapon->GetCurrBoltIndex(), 0);
  EXPECT_FALSE(weapon->GetGunLightningEffect()->IsPlaying());
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Client(1).MyTank()->GetHp() < MatchConfig::kHp; }, 240));
  EXPECT_FLOAT_EQ(bed.Client(1).MyTank()->GetHp(), MatchConfig::kHp - MatchConfig::kDamage);
}

TEST_F(TeslaWeaponTest, MoreTargetsThanSlotsAreStillDamagedWithoutUsingAMissingSlot) {
  ASSERT_TRUE(bed.Place(1, {-1.2f, 0, 5}));
  ASSERT_TRUE(bed.Place(2, {1.2f, 0, 5}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
  TeslaWeaponController* weapon = WeaponOf(shooter);
  // The owner's weapon keeps one slot only.
  bed.Client(0).In([&] {
    TeslaWeaponController::Parts parts;
    engine::Transform* bolt = shooter->GetTransform().Find("Tank/Turret/Barrel/Bolt0");
    // The single slot is built from the weapon's own first bolt and end point. They are read
    // before SetParts replaces the set, and the idle effect is carried over because the new parts
    // start without it.
    parts.slots.push_back({bolt->GetGameObject().GetComponent<engine::LineRenderer>(),
                           bolt->GetGameObject().GetComponent<engine::LightningBolt>(),
                           weapon->GetEndPoint(0)});
    parts.idleEffectObj = weapon->GetIdleEffectObj();
    weapon->SetParts(parts);
  });
  bed.ClearTrace();
  Hold({0, 0, 1}, 3);
  // Two tanks are in the fan, but the index stops at the number of slots. Only one end point is
  // sent, while both tanks still lose hit points.
  EXPECT_EQ(weapon->GetCurrBoltIndex(), 1);
  EXPECT_EQ(bed.Sent({"RpcSetEndPointWorldPosition"}).size(), 1u);
  Release();
  ASSERT_TRUE(bed.Bed().StepUntil(
      [&] {
        return bed.Client(1).MyTank()->GetHp() < MatchConfig::kHp &&
               bed.Client(2).MyTank()->GetHp() < MatchConfig::kHp;
      },
      240));
}

TEST_F(TeslaWeaponTest, ForgedOrOutOfRangeSlotCallsAreDropped) {
  // Opened before the calls go out, so that the messages about dropped calls are caught.
  engine::LogCapture log;
  // Out of range from the owner itself, then a valid one from another client.
  bed.Client(0).In([&] {
    // The owner may make this call, so slot 8 alone is the reason to drop it. The next call names
    // a valid slot but carries a position that is not a number.
    WeaponOf(shooter)->GetNetworkView()->Rpc("RpcSetOnOffLightningBoltEffect", RpcTarget::All, true,
                                             int32_t{8});
    WeaponOf(shooter)->GetNetworkView()->Rpc("RpcSetEndPointWorldPosition", RpcTarget::All,
                                             Vector3(std::nanf(""), 0, 0), int32_t{0});
  });
  bed.Client(1).In([&] {
    // The slot is valid here, but the sender does not own the weapon. The call asks for on, so
    // accepting it would show in the slot counts below.
    copy->GetNetworkView()->Rpc("RpcSetOnOffLightningBoltEffect", RpcTarget::All, true, int32_t{0});
  });
  bed.Bed().Step(30);
  EXPECT_TRUE(log.Contains("RpcSetOnOffLightningBoltEffect dropped: no slot 8"));
  for (TeslaWeaponController* weapon : {WeaponOf(shooter), copy})
    EXPECT_TRUE(std::isfinite(weapon->GetTargetPoint(0).x));
  EXPECT_TRUE(log.Contains("RpcSetOnOffLightningBoltEffect dropped: actor"));
  EXPECT_EQ(SlotsOn(*WeaponOf(shooter)), 0);
  EXPECT_EQ(SlotsOn(*copy), 0);
}

// The skill: the stun shot flies straight; a tank it meets takes the skill damage (no power-up
// ratio) and is stunned for the Tesla's skill duration on every copy.
TEST_F(TeslaWeaponTest, StunShotDamagesAndStunsTheFirstTankOnEveryCopy) {
  TankController* victim = bed.Client(1).MyTank();
  ASSERT_TRUE(bed.Place(1, {0, 0, 6}));
  ASSERT_TRUE(bed.Place(2, {15, 0, 15}));
  ASSERT_TRUE(bed.Place(0, {0, 0, 0}));
  // The skill spends the whole bar, so the case needs a full one to start from.
  ASSERT_FLOAT_EQ(shooter->GetSp(), shooter->GetMaxSp());
  bed.ClearTrace();
  bed.Client(0).AimSkill({0, 0, 1});
  bed.Bed().Step(2);
  EXPECT_TRUE(WeaponOf(shooter)->GetSecondaryGuide()->ActiveSelf());
  EXPECT_FALSE(WeaponOf(shooter)->GetPrimaryWeaponAreaRenderer()->IsEnabled())
      << "the fan hides while aiming";
  bed.Client(0).ReleaseSkill(false);
  bed.Bed().Step(1);
  EXPECT_FALSE(WeaponOf(shooter)->GetSecondaryGuide()->ActiveSelf());
  EXPECT_FLOAT_EQ(shooter->GetSp(), 0);
  EXPECT_EQ(shooter->GetTankState(), TankState::Normal) << "the Tesla never stops to fire its skill";
  // The stun effect is the last of the expected calls. Once it is in the trace the others are too,
  // and the list can be compared. RpcBulletFinish is in the filter to show that a shot that hit
  // has not sent it.
  ASSERT_TRUE(
      bed.Bed().StepUntil([&] { return bed.Sent({"RpcSpawnLightningStunEffect"}).size() == 1; }, 120));
  EXPECT_EQ(bed.Sent({"RpcPlaySecondaryGunFireEffect", "RpcPlayHitColorEffect", "RpcAttackByEnemy",
                      "RpcStunByEnemy", "RpcSpawnLightningStunEffect", "RpcBulletFinish"}),
            (Calls{"RpcPlaySecondaryGunFireEffect", "RpcPlayHitColorEffect", "RpcAttackByEnemy",
                   "RpcStunByEnemy", "RpcSpawnLightningStunEffect"}));
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return victim->GetTankState() == TankState::Stun; }, 240));
  EXPECT_FLOAT_EQ(victim->GetHp(), MatchConfig::kHp - shooter->GetTankWeapon()->GetSecondaryWeaponDamage());
  // Clients 0 and 2 look at copies of the victim, which may learn of the stun later than its owner
  // does, hence the longer budget.
  for (size_t viewer : {0u, 2u}) {
    ASSERT_TRUE(bed.Bed().StepUntil(
        [&] { return bed.Client(viewer).CopyOf(victim)->GetTankState() == TankState::Stun; }, 600))
        << "viewer " << viewer;
  }
  // The skill points fill again over the skill's reload time.
  bed.Bed().StepSeconds(1.1f);
  EXPECT_GT(shooter->GetSp(), 0);
  EXPECT_LT(shooter->GetSp(), shooter->GetMaxSp());
}

TEST_F(TeslaWeaponTest, AStunShotMeetingNothingStopsAtItsRangeAndIsGoneAfterItsLifetime) {
  ASSERT_TRUE(bed.Place(1, {15, 0, 15}));
  ASSERT_TRUE(bed.Place(2, {-15, 0, 15}));
  ASSERT_TRUE(bed.Place(0, {0, 0, -5}, {1, 0, 0}));
  bed.ClearTrace();
  bed.Client(0).AimSkill({1, 0, 0});
  bed.Bed().Step(2);
  bed.Client(0).ReleaseSkill(false);
  // The shot reports its end as soon as its range is used up, while its object stays in the world
  // until its lifetime is over. That gap lets the case inspect it.
  ASSERT_TRUE(bed.Bed().StepUntil([&] { return bed.Sent({"RpcBulletFinish"}).size() == 1; }, 120));
  TeslaSecondaryBulletController* shot = nullptr;
  bed.Client(0).In([&] {
    engine::GameObject* object = bed.Client(0).World().Find("TeslaSecondaryBullet");
    shot = object != nullptr ? object->GetComponent<TeslaSecondaryBulletController>() : nullptr;
  });
  ASSERT_NE(shot, nullptr);
  EXPECT_NEAR(shot->GetCurrDistance(), shooter->GetTankWeapon()->GetSecondaryWeaponRange(), 0.01f);
  EXPECT_FALSE(shot->GetBulletParticle()->IsPlaying());
  EXPECT_EQ(bed.Sent({"RpcSpawnLightningStunEffect", "RpcAttackByEnemy"}), Calls{});
  // Looked up by name in both worlds, since the pointer taken above must not be used once the
  // object is gone.
  ASSERT_TRUE(bed.Bed().StepUntil(
      [&] {
        return bed.Client(1).World().Find("TeslaSecondaryBullet") == nullptr &&
               bed.Client(0).World().Find("TeslaSecondaryBullet") == nullptr;
      },
      600));
}

}  // namespace
}  // namespace weapons::testing
