/*
 * Checks a tank's life cycle, status effects, remote-call checks and state stream against a tank
 * spawned by the fixture. Tests act either through the controller's public methods, through Forge,
 * which hands a chosen sender and arguments straight to a call handler, or through WriteInto and
 * ReadInto, which pass stream values in memory. Results are read back from the tank, the
 * GameManager live list, the static GameData counters and the captured log. Many tests run the
 * clock just short of or just past a timer, so their waits belong to the durations they set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/battle/tank/TankMotor.h"
#include "game/data/GameData.h"
#include "game/match/GameManager.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/PlayerRecord.h"
#include "platform/room/client/RoomValues.h"
#include "platform/room/client/RpcCall.h"
#include "platform/room/client/StateReader.h"
#include "platform/room/client/StateWriter.h"
#include "tests/game/battle/tank/TankFixture.h"

namespace tanktest {
namespace {

using platform::room::NetworkBehaviour;
using platform::room::RoomPlayer;
using platform::room::protocol::Value;
using platform::room::protocol::ValueArray;

// Every ordered comparison with NaN is false, so a plain check such as "less than zero" lets it
// through; that is why it is tested apart from negative and infinite input.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class TankControllerTest : public TankFixture {
 protected:
  // The registry is created here, ahead of any tank a test body spawns, because the tests expect a
  // tank to be in its list right after spawning.
  TankControllerTest() {
    engine::GameObject* registry = engine::GameObject::Create("GameManager");
    _manager = registry->AddComponent<GameManager>();
  }

  RoomPlayer Local() const { return _client->LocalPlayer(); }

  // Another member of the room, as a sender of remote calls.
  static RoomPlayer Stranger() {
    // The record is made by hand and never joins the room. It only has to differ from the local
    // player as a sender.
    auto record = std::make_shared<platform::room::PlayerRecord>();
    record->actorNumber = 2;
    record->inRoom = true;
    return RoomPlayer(record);
  }

  // A remote call as if it had arrived from `sender`.
  void Forge(TankController& tank, std::string_view method, const RoomPlayer& sender,
             const ValueArray& args) {
    // Calling the handler directly skips the sending side, so a test can use arguments that side
    // would refuse, such as NaN, and a sender who is not the local player.
    platform::room::RpcCall call(*tank.GetNetworkView(), method, sender, args, *_client);
    const platform::room::RpcHandler* handler = tank.FindRpc(method);
    // A failed assertion here leaves only this helper, which avoids calling a null handler; the
    // test body carries on.
    ASSERT_NE(handler, nullptr) << method;
    (*handler)(call);
  }

  bool InLiveList(TankController* tank) const {
    // Compares identity, so a handle to another tank with equal stats does not count.
    for (const auto& handle : _manager->GetTankList()) {
      if (handle.Get() == tank) return true;
    }
    return false;
  }

  static bool ColliderOn(TankController& tank) { return tank.GetComponent<engine::Collider>()->IsEnabled(); }

  GameManager* _manager = nullptr;
};

TEST_F(TankControllerTest, FreshTankTakesItsRowAndJoinsTheLiveList) {
  TankController* tank = SpawnTank();
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->GetHp(), kMaxHp);
  EXPECT_EQ(tank->GetSp(), kSkillReload);
  EXPECT_EQ(tank->GetMoveVelocity(), 4);
  // The controller and the motor each report a speed, and both must agree after spawning.
  EXPECT_EQ(tank->GetTankMotor()->GetTankVelocity(), 4);
  EXPECT_EQ(tank->GetPublicSkillType(), PublicSkillType::None);
  EXPECT_EQ(tank->GetGameObject().GetLayer(), engine::Layers::MyTeamPlayer);
  EXPECT_TRUE(InLiveList(tank));
}

TEST_F(TankControllerTest, HitThatLeavesExactlyZeroKillsOnceAndCountsTheFullDamage) {
  TankController* tank = SpawnTank();
  std::vector<TankState> statesAtCallback;
  // Records the state at the moment of the call, which shows the order of events as well as the
  // number of deaths.
  tank->SetTankDestroyCallback([&] { statesAtCallback.push_back(tank->GetTankState()); });

  EXPECT_TRUE(tank->AttackByEnemy(40, Local()));
  EXPECT_EQ(tank->GetHp(), 60);
  EXPECT_EQ(tank->GetExposureTime(), TankController::_exposureSeconds);
  EXPECT_EQ(tank->GetLastAttacker(), Local());
  EXPECT_TRUE(statesAtCallback.empty());

  // The first hit took 100 to 60, so this one lands on exactly zero, the boundary between
  // surviving and dying.
  EXPECT_TRUE(tank->AttackByEnemy(60, Local()));
  EXPECT_EQ(tank->GetHp(), 0);
  // The death handling ran before the destruction, then the wreck left the list.
  EXPECT_EQ(statesAtCallback, std::vector<TankState>{TankState::Normal});
  EXPECT_EQ(tank->GetTankState(), TankState::Destroyed);
  EXPECT_FALSE(ColliderOn(*tank));
  EXPECT_TRUE(tank->GetComponent<engine::Rigidbody>()->IsKinematic());
  EXPECT_FALSE(tank->GetTankMotor()->IsEnabled());
  EXPECT_FALSE(InLiveList(tank));

  // A wreck takes nothing more, even when something healed it.
  tank->AddHp(50);
  // The return value is still true for a wreck, so it does not tell whether damage was done. The
  // callback count and the damage total do: the total stays at 40 + 60 = 100, not 600.
  EXPECT_TRUE(tank->AttackByEnemy(500, Local()));
  EXPECT_EQ(statesAtCallback.size(), 1u);
  EXPECT_EQ(GameData::_currentGameTotalEarnedDamage, 100.0f);
}

TEST_F(TankControllerTest, OverkillCountsTheWholeDamage) {
  TankController* tank = SpawnTank();
  // Hit points stop at zero, but the counter takes the full 250 and not just the 100 the tank had.
  tank->AttackByEnemy(250, Local());
  EXPECT_EQ(tank->GetHp(), 0);
  EXPECT_EQ(GameData::_currentGameTotalEarnedDamage, 250.0f);
}

TEST_F(TankControllerTest, InvincibleTankRefusesHitsStunsAndDragsOnTheSendersCopy) {
  TankController* tank = SpawnTank();
  tank->SetInvincible(1.5f);
  EXPECT_FALSE(tank->AttackByEnemy(30, Local()));
  // Stun and drag return nothing, so their refusal shows only in the state staying Normal.
  tank->StunByEnemy(2);
  tank->DraggedToEnemy({5, 0, 0}, 10);
  EXPECT_EQ(tank->GetHp(), kMaxHp);
  EXPECT_EQ(tank->GetTankState(), TankState::Normal);
  EXPECT_EQ(GameData::_currentGameTotalEarnedDamage, 0.0f);
  EXPECT_EQ(tank->GetExposureTime(), 0.0f);
}

TEST_F(TankControllerTest, AddHpStaysWithinZeroAndMaxAndNeverKills) {
  TankController* tank = SpawnTank();
  tank->AddHp(1e9f);
  EXPECT_EQ(tank->GetHp(), kMaxHp);
  // Reaching zero through AddHp does not start the death handling; in these tests that comes from
  // a hit or a death call.
  tank->AddHp(-1e9f);
  EXPECT_EQ(tank->GetHp(), 0);
  EXPECT_EQ(tank->GetTankState(), TankState::Normal);
}

TEST_F(TankControllerTest, ResurrectionHidesForTwoSecondsThenRevivesInvincibleOnce) {
  SetSkillStat(PublicSkillType::Resurrection, 30, 0.5f, 0);
  EquipSkill(PublicSkillType::Resurrection);
  TankController* tank = SpawnTank();
  ASSERT_EQ(tank->GetPublicSkillType(), PublicSkillType::Resurrection);
  // The current cool time counts up: a value equal to the full 30 means ready, and using the skill
  // drops it to near zero.
  ASSERT_EQ(tank->GetPublicSkillCurrentCoolTime(), 30) << "ready at spawn";
  int deaths = 0;
  tank->SetTankDestroyCallback([&] { ++deaths; });

  // A lethal hit with the skill ready takes a different path from a real death. The state is
  // Destroyed and the body is hidden, but the callback stays silent and the tank keeps its place
  // in the live list. Code that looks only at the state cannot tell the two apart.
  tank->AttackByEnemy(kMaxHp, Local());
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(tank->GetTankState(), TankState::Destroyed);
  EXPECT_FALSE(ColliderOn(*tank));
  EXPECT_FALSE(BodyRenderer(*tank)->IsEnabled());
  EXPECT_TRUE(InLiveList(tank));
  EXPECT_LT(tank->GetPublicSkillCurrentCoolTime(), 1);

  // The waits of 1.9 and then 0.2 seconds bracket the revival at two seconds.
  Seconds(1.9f);
  EXPECT_EQ(tank->GetTankState(), TankState::Destroyed);
  Seconds(0.2f);
  EXPECT_EQ(tank->GetTankState(), TankState::Normal);
  // The skill's stat is the share of maximum hit points restored: 100 * 0.5 = 50.
  EXPECT_EQ(tank->GetHp(), kMaxHp * 0.5f);
  EXPECT_TRUE(tank->GetIsInvincible());
  EXPECT_TRUE(ColliderOn(*tank));
  EXPECT_TRUE(BodyRenderer(*tank)->IsEnabled());
  EXPECT_TRUE(tank->GetTankMotor()->IsEnabled());

  // Outlasts the invincibility given on revival, which would otherwise refuse the next hit. Only
  // about 4.2 of the 30 seconds have passed since the skill was used, so it cannot save the tank
  // again.
  Seconds(2.1f);
  EXPECT_FALSE(tank->GetIsInvincible());
  tank->AttackByEnemy(kMaxHp, Local());
  EXPECT_EQ(deaths, 1) << "the cool time has not elapsed: a real death";
  EXPECT_EQ(tank->GetTankState(), TankState::Destroyed);
  EXPECT_FALSE(InLiveList(tank));
}

TEST_F(TankControllerTest, ResurrectionWithAZeroStatStillRevivesWithHitPoints) {
  // A share of zero would restore 100 * 0 = 0 hit points, so the revival needs a floor of at least
  // 1.
  SetSkillStat(PublicSkillType::Resurrection, 30, 0, 0);
  EquipSkill(PublicSkillType::Resurrection);
  TankController* tank = SpawnTank();
  tank->AttackByEnemy(kMaxHp, Local());
  Seconds(2.1f);
  EXPECT_EQ(tank->GetTankState(), TankState::Normal);
  EXPECT_GE(tank->GetHp(), 1);
}

TEST_F(TankControllerTest, UnownedOrLevelZeroSkillEquipsNothing) {
  GameData::SetSelectedPublicSkill(PublicSkillType::Heal);  // level 0
  TankController* tank = SpawnTank();
  EXPECT_EQ(tank->GetPublicSkillType(), PublicSkillType::None);
  EXPECT_EQ(tank->GetPublicSkillCoolTime(), 0);
}

TEST_F(TankControllerTest, ObserverHasNoColliderAndItsSkillNeverComesBack) {
  SetSkillStat(PublicSkillType::AttackUp, 2, 1.5f, 1);
  EquipSkill(PublicSkillType::AttackUp);
  TankController* observer = SpawnTank({}, kObserverTemplate);
  EXPECT_EQ(observer->GetMaxHp(), kMaxHp) << "the stats of row 0";
  EXPECT_FALSE(ColliderOn(*observer));
  ASSERT_TRUE(observer->UsePublicSkill());
  // Three seconds would cover the two-second cool time if the observer's skill recharged.
  Seconds(3);
  EXPECT_LT(observer->GetPublicSkillCurrentCoolTime(), observer->GetPublicSkillCoolTime());
}

TEST_F(TankControllerTest, StunBlocksControlsAndEndsOnlyAStun) {
  TankController* tank = SpawnTank();
  tank->StunByEnemy(1);
  EXPECT_EQ(tank->GetTankState(), TankState::Stun);
  tank->FirePrimaryWeapon();
  // Exposure time serves as the sign of a shot, so zero means that nothing was fired.
  EXPECT_EQ(tank->GetExposureTime(), 0.0f) << "a stunned tank does not fire";
  Seconds(1.05f);
  EXPECT_EQ(tank->GetTankState(), TankState::Normal);

  tank->StunByEnemy(0.5f);
  // The stun's timer is still running when the state is replaced. When it runs out it must see
  // that the state is no longer Stun and leave it, or it would cut the channeling short.
  tank->SetTankState(TankState::Channeling);
  Seconds(0.6f);
  EXPECT_EQ(tank->GetTankState(), TankState::Channeling) << "the stun end leaves other states alone";
}

TEST_F(TankControllerTest, InvincibilityEndReturnsTheLivingToNormalButLeavesAWreck) {
  TankController* tank = SpawnTank();
  // Unlike the end of a stun, the end of invincibility resets any living state to Normal, here
  // Channeling. A wreck is the exception, or it would come back to life.
  tank->SetTankState(TankState::Channeling);
  tank->SetInvincible(0.3f);
  Seconds(0.35f);
  EXPECT_EQ(tank->GetTankState(), TankState::Normal);

  tank->AttackByEnemy(kMaxHp, Local());
  tank->SetInvincible(0.3f);
  Seconds(0.35f);
  EXPECT_EQ(tank->GetTankState(), TankState::Destroyed);
}

TEST_F(TankControllerTest, SkillChargeGrowsInEveryStateAndFiresOnlyInNormal) {
  TankController* tank = SpawnTank();
  // Firing empties the full charge, which gives the recharge below a known start at zero.
  tank->FireSecondaryWeapon();
  EXPECT_EQ(tank->GetSp(), 0);
  // The stun must outlast the wait that follows, or the second shot would be tried in Normal. With
  // 10 seconds of stun and 1.1 of slack, this holds while kSkillReload is below 8.9.
  tank->StunByEnemy(10);
  Seconds(kSkillReload + 1.1f);
  // The wait is longer than a full reload, so equality also shows that the charge stops at its
  // maximum.
  EXPECT_EQ(tank->GetSp(), kSkillReload);
  tank->FireSecondaryWeapon();
  EXPECT_EQ(tank->GetSp(), kSkillReload) << "a stunned tank keeps its charge";
}

TEST_F(TankControllerTest, DragPullsTowardThePointOnTheGroundAndEndsInNormal) {
  TankController* tank = SpawnTank();
  // Covering 6 units at speed 12 takes about half a second, so one second is enough for the drag
  // to end. The target's height of 3 is ignored, which the final y of zero confirms.
  tank->DraggedToEnemy({6, 3, 0}, 12);
  EXPECT_EQ(tank->GetTankState(), TankState::Sticked);
  Seconds(1.0f);
  EXPECT_EQ(tank->GetTankState(), TankState::Normal);
  const engine::Vector3 at = tank->GetTransform().Position();
  EXPECT_GT(at.x, 4.0f);
  EXPECT_EQ(at.y, 0.0f);
}

TEST_F(TankControllerTest, DragWithoutASpeedOrToNowhereChangesNothing) {
  TankController* tank = SpawnTank();
  LogCapture log;
  // The first two pairs are finite, so they are sent and the receiver refuses them. The last two
  // hold NaN and infinity and are stopped before sending. Each leaves one log line naming the
  // call, 2 + 2 = 4.
  for (auto [pos, speed] :
       {std::pair{engine::Vector3{1, 0, 0}, 0.0f}, std::pair{engine::Vector3{1, 0, 0}, -3.0f},
        std::pair{engine::Vector3{kNaN, 0, 0}, 5.0f}, std::pair{engine::Vector3{1, 0, 0}, kInf}}) {
    tank->DraggedToEnemy(pos, speed);
    EXPECT_EQ(tank->GetTankState(), TankState::Normal);
  }
  // The room layer refuses to send non-finite numbers; the receiver drops the rest.
  EXPECT_EQ(log.Count("RpcDraggedToEnemy"), 4);
}

TEST_F(TankControllerTest, ForgedOwnerCallsAreDroppedWithOneLine) {
  TankController* tank = SpawnTank();
  const Value local = platform::room::ToValue(Local());
  LogCapture log;

  // The sender does not own the tank, so neither its death call nor its collider call may take
  // effect.
  Forge(*tank, "RpcDeath", Stranger(), {Value(false)});
  EXPECT_EQ(tank->GetTankState(), TankState::Normal);
  Forge(*tank, "RpcSetOnOffCollider", Stranger(), {Value(false)});
  EXPECT_TRUE(ColliderOn(*tank));
  // A hit may come from another player, so ownership is not the test here: the attacker named in
  // the arguments has to be the sender.
  Forge(*tank, "RpcAttackByEnemy", Stranger(), {Value(50.0f), local});
  EXPECT_EQ(tank->GetHp(), kMaxHp) << "the sender named another attacker";
  EXPECT_EQ(log.Count("dropped"), 3);

  // The owner's own death call goes through.
  Forge(*tank, "RpcDeath", Local(), {Value(false)});
  EXPECT_EQ(tank->GetTankState(), TankState::Destroyed);
}

TEST_F(TankControllerTest, BadPeerNumbersChangeNothing) {
  TankController* tank = SpawnTank();
  const Value local = platform::room::ToValue(Local());
  const RoomPlayer me = Local();
  LogCapture log;
  // Sender and named attacker agree here, which leaves the number itself as the only reason to
  // refuse the call.
  for (float damage : {kNaN, kInf, -5.0f}) Forge(*tank, "RpcAttackByEnemy", me, {Value(damage), local});
  EXPECT_EQ(tank->GetHp(), kMaxHp);
  for (float duration : {kNaN, -kInf, -1.0f}) Forge(*tank, "RpcStunByEnemy", me, {Value(duration)});
  EXPECT_EQ(tank->GetTankState(), TankState::Normal);
  // Valid indices run from 0 to kEmojiCount - 1, so the count itself is the first one past the
  // end. Three bad values for each of three calls make the nine dropped lines.
  for (int32_t emoji : {-1, TankController::kEmojiCount, 1 << 30})
    Forge(*tank, "RpcPlayEmoji", me, {Value(emoji)});
  EXPECT_EQ(log.Count("dropped"), 9);
}

// ---- state stream

void WriteInto(TankController& from, TankController& to, platform::room::RoomClient& client) {
  // The state passes through an array in memory with no room traffic, so the receiving tank has
  // been updated when this returns.
  platform::room::protocol::ValueArray written;
  platform::room::StateWriter writer(written);
  static_cast<NetworkBehaviour&>(from).OnWriteState(writer);
  platform::room::StateReader reader(written, client);
  static_cast<NetworkBehaviour&>(to).OnReadState(reader);
}

// Takes raw values, so a test can feed a message that a tank's own writer would not produce.
void ReadInto(TankController& to, const ValueArray& values, platform::room::RoomClient& client) {
  platform::room::StateReader reader(values, client);
  static_cast<NetworkBehaviour&>(to).OnReadState(reader);
}

TEST_F(TankControllerTest, StateStreamCarriesTheEightFieldsInOrder) {
  GameData::_leagueType = LeagueType::Platinum;
  GameData::_currentGameEarnedCrownCount = 2;
  GameData::_currentGameBigCrownCount = 1;
  TankController* owner = SpawnTank();
  TankController* copy = SpawnTank({5, 0, 0});
  // The order matters: the hit must come before the invincibility, which would refuse it, and the
  // secondary weapon must fire before Channeling, since it fires only in Normal.
  owner->AttackByEnemy(30, Local());
  owner->FireSecondaryWeapon();
  owner->SetInvincible(0.75f);
  owner->SetTankState(TankState::Channeling);

  platform::room::protocol::ValueArray written;
  platform::room::StateWriter writer(written);
  static_cast<NetworkBehaviour&>(*owner).OnWriteState(writer);
  // The slots hold skin, league, hit points, skill charge, crowns and state, followed by the
  // invincible and exposure times. Writer and reader must keep the same order, because the values
  // carry no names.
  ASSERT_EQ(written.size(), 8u);
  EXPECT_EQ(written[4], Value(int32_t{9}));

  WriteInto(*owner, *copy, *_client);
  EXPECT_EQ(copy->GetTankSkinIndex(), owner->GetTankSkinIndex());
  EXPECT_EQ(copy->GetLeagueType(), LeagueType::Platinum);
  EXPECT_EQ(copy->GetHp(), 70);
  EXPECT_EQ(copy->GetSp(), 0);
  EXPECT_EQ(copy->GetCrownCount(), 9);
  EXPECT_EQ(copy->GetTankState(), TankState::Channeling);
  EXPECT_EQ(copy->GetInvincibleTime(), 0.75f);
  EXPECT_EQ(copy->GetExposureTime(), TankController::_exposureSeconds);
}

TEST_F(TankControllerTest, ACopyWearsTheStreamedSkinAfterItsFirstMessage) {
  TankController* copy = SpawnTank();
  ReadInto(*copy,
           {Value(int32_t{2}), Value(int32_t{0}), Value(kMaxHp), Value(0.0f), Value(int32_t{0}),
            Value(int32_t{0}), Value(0.0f), Value(0.0f)},
           *_client);
  // The message is applied at once, with no frame run in between, and the skin is recognised by
  // its material's colour.
  EXPECT_EQ(BodyRenderer(*copy)->GetSharedMaterial()->GetColor("_Color"), _skins[2]->GetColor("_Color"));
}

TEST_F(TankControllerTest, StreamedValuesOutOfRangeKeepTheOldOnes) {
  TankController* copy = SpawnTank();
  // Each value has the kind its slot expects but lies outside the range: a skin index of 99, a
  // league of 42, -3 crowns, a state of 9, and non-finite floats. The tank must keep its spawn
  // values throughout.
  ReadInto(*copy,
           {Value(int32_t{99}), Value(int32_t{42}), Value(kNaN), Value(kInf), Value(int32_t{-3}),
            Value(int32_t{9}), Value(kNaN), Value(-kInf)},
           *_client);
  EXPECT_EQ(copy->GetTankSkinIndex(), 0);
  EXPECT_EQ(copy->GetLeagueType(), LeagueType::Bronze);
  EXPECT_EQ(copy->GetHp(), kMaxHp);
  EXPECT_EQ(copy->GetSp(), kSkillReload);
  EXPECT_EQ(copy->GetCrownCount(), 0);
  EXPECT_EQ(copy->GetTankState(), TankState::Normal);
  EXPECT_EQ(copy->GetInvincibleTime(), 0);
  EXPECT_EQ(copy->GetExposureTime(), 0);

  // A value of another kind stops the message: what follows it is not applied.
  ReadInto(*copy,
           {Value(int32_t{2}), Value(int32_t{1}), Value(std::string("x")), Value(1.0f), Value(int32_t{4}),
            Value(int32_t{1}), Value(0.0f), Value(0.0f)},
           *_client);
  // A message is not applied as a whole. The skin and league ahead of the bad slot take effect,
  // while the text in the hit-point slot ends the reading, so the 4 crowns and the state behind it
  // never arrive.
  EXPECT_EQ(copy->GetTankSkinIndex(), 2);
  EXPECT_EQ(copy->GetLeagueType(), LeagueType::Silver);
  EXPECT_EQ(copy->GetHp(), kMaxHp);
  EXPECT_EQ(copy->GetCrownCount(), 0);
  EXPECT_EQ(copy->GetTankState(), TankState::Normal);
}

}  // namespace
}  // namespace tanktest
