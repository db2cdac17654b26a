/*
 * Checks with two real clients which side decides a hit: shots, projectiles, shields, props and
 * wooden boxes are struck on one client and read on both. Tanks, shields and projectiles are
 * settled by their owner's copy, props by the master client, and the other copies follow by remote
 * calls or streams. Test objects come from templates registered on both clients, so an object
 * created on one can appear on the other. Cases act inside a client's In and then step the bed
 * until the awaited state arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/BulletController.h"
#include "game/battle/weapons/ShieldController.h"
#include "game/battle/weapons/TankWeaponController.h"
#include "game/battle/weapons/WeaponHit.h"
#include "game/data/GameData.h"
#include "game/match/PropHealthController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"
#include "tests/testkit/match/MatchConfig.h"
#include "tests/testkit/match/MatchTestBed.h"

namespace weapons::testing {
namespace {

using engine::Vector3;
using testkit::match::MatchClient;
using testkit::match::MatchConfig;
using testkit::match::MatchTestBed;

constexpr const char* kBulletTemplate = "Test/NetBullet";
constexpr const char* kShieldTemplate = "Test/NetShield";
constexpr const char* kWoodBoxTemplate = "Test/NetWoodBox";
constexpr float kShotDamage = 70;
// What a copy reads from streams and synchronised transforms goes on the unreliable channel, which may
// lag far behind on a loaded machine: waits on such values get a long budget.
constexpr int kStreamFrames = 1200;

// A projectile whose kind deals its damage by the shared hit rule and records what each copy saw.
class DamagingBullet final : public BulletController {
 public:
  // Names of the objects this copy collided with; it stays empty on a copy that leaves the
  // collisions to the owner.
  std::vector<std::string> collisions;
  int hitEffects = 0;

 protected:
  void OnHitEffect() override {
    ++hitEffects;
    // The base is still called, so counting the effect does not replace it.
    BulletController::OnHitEffect();
  }
  void OnCollision(engine::Collider& other) override {
    collisions.push_back(other.GetGameObject().GetName());
    TankController* tank = GetMyTank();
    // The attacker is the tank that fired the shot. Without a tank a default player is passed, so
    // the owner is never asked of a null tank.
    WeaponHit::HitCollider(other, GetAttackPoint(), tank, tank != nullptr ? tank->GetOwner() : RoomPlayer());
  }

 private:
  using RoomPlayer = platform::room::RoomPlayer;
};

// Has to run on both clients before anything is instantiated, because each client builds its copy
// from its own template of that name.
void RegisterTestTemplates(MatchClient& client) {
  client.World().Templates().Register(kBulletTemplate, [] {
    engine::GameObject* root = engine::GameObject::Create("NetBullet");
    auto* view = root->AddComponent<platform::room::NetworkView>();
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so physics forces do not move the shot off the course its
    // controller sets.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* sphere = root->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.3f);
    // A trigger reports the contact without pushing the tank it meets.
    sphere->SetTrigger(true);
    root->AddComponent<DamagingBullet>();
    // Streams the position, so the other client's copy follows the owner's shot.
    view->ObserveTransform(root->GetTransform());
    return root;
  });
  client.World().Templates().Register(kShieldTemplate, [] {
    engine::GameObject* root = engine::GameObject::Create("NetShield");
    root->SetTag("ShieldTag");
    auto* view = root->AddComponent<platform::room::NetworkView>();
    root->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    // The shield's state goes out by its owner's stream, which is how the other copy learns its
    // hit points.
    view->Observe(*root->AddComponent<ShieldController>());
    return root;
  });
  client.World().Templates().Register(kWoodBoxTemplate, [] {
    engine::GameObject* root = engine::GameObject::Create("NetWoodBox");
    root->SetTag("PropTag");
    auto* view = root->AddComponent<platform::room::NetworkView>();
    root->AddComponent<engine::BoxCollider>();
    // 50 hit points let a box survive one hit of 30 and break on the second.
    view->Observe(*root->AddComponent<PropHealthController>(
        PropHealthController::Settings{.propType = PropHealthController::PropType::WoodBox, .maxHp = 50}));
    return root;
  });
}

// Two players: a Destroyer at the origin facing +z and a Gatling 4 units in front of it, both past
// their spawn invincibility, each placed by its owner.
class WeaponNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clients = bed.StartMatch({TankType::Destroyer, TankType::Gatling});
    ASSERT_EQ(clients.size(), 2u);
    a = clients[0];
    b = clients[1];
    RegisterTestTemplates(*a);
    RegisterTestTemplates(*b);
    // Outlasts the spawn invincibility, which the checks further down confirm on the owners.
    bed.StepSeconds(1.6f);
    Place(*a, {0, 0, 0});
    Place(*b, {0, 0, 4});
    // a's hits are judged against a's own copy of b, so that copy has to stand at z 4 before a
    // case shoots.
    ASSERT_TRUE(bed.StepUntil([&] {
      TankController* copy = a->CopyOf(b->MyTank());
      return copy != nullptr && Vector3::Distance(copy->GetTransform().Position(), {0, 0, 4}) < 0.05f;
    }));
    ASSERT_FALSE(a->MyTank()->GetIsInvincible());
    ASSERT_FALSE(b->MyTank()->GetIsInvincible());
    // An attacker refuses hits on what its copy still reads as invincible.
    ASSERT_TRUE(bed.StepUntil([&] { return !a->CopyOf(b->MyTank())->GetIsInvincible(); }, kStreamFrames));
    ASSERT_TRUE(bed.StepUntil([&] { return !b->CopyOf(a->MyTank())->GetIsInvincible(); }, kStreamFrames));
  }
  // Runs inside the owning client, whose position is the one that the other copies take over.
  static void Place(MatchClient& client, const Vector3& pos) {
    client.In(
        [&] { client.MyTank()->GetTransform().SetPositionAndRotation(pos, engine::Quaternion::Identity()); });
  }
  template <typename T>
  T* CopyOn(MatchClient& client, engine::GameObject* object) {
    auto* view = object->GetComponent<platform::room::NetworkView>();
    // The view id is the same on both clients. The result is null until the object has arrived, so
    // callers poll with it.
    platform::room::NetworkView* copy = client.Room().FindView(view->ViewId());
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }

  MatchTestBed bed;
  std::vector<MatchClient*> clients;
  MatchClient* a = nullptr;
  MatchClient* b = nullptr;
};

TEST_F(WeaponNetworkTest, APrimaryShotFromTheControlsDamagesTheVictimOnItsOwnersCopyAndEveryCopyFollows) {
  // Only the owner sees its tank's attack area.
  EXPECT_TRUE(a->MyTank()->GetTankWeapon()->GetPrimaryWeaponAreaRenderer()->IsVisible());
  EXPECT_FALSE(b->CopyOf(a->MyTank())->GetTankWeapon()->GetPrimaryWeaponAreaRenderer()->IsVisible());
  a->Aim(Vector3(0, 0, 1));
  bed.Step(10);  // well under one shot interval: one shot
  a->Aim(std::nullopt);
  TankController* victim = b->MyTank();
  ASSERT_TRUE(bed.StepUntil([&] { return victim->GetHp() < MatchConfig::kHp; }));
  // Leaves time for a second hit to arrive, so that the exact value below proves there was just
  // one.
  bed.Step(30);
  EXPECT_FLOAT_EQ(victim->GetHp(), MatchConfig::kHp - MatchConfig::kDamage);
  // Players are compared within b's room, so a is looked up there by its actor number.
  EXPECT_EQ(victim->GetLastAttacker(), b->Room().PlayerByActorNumber(a->ActorNumber()));
  EXPECT_EQ(a->MyTank()->GetTankWeapon()->GetCurrentBulletCount(), MatchConfig::kBullets - 1);
  TankController* copy = a->CopyOf(victim);
  // The attacker's copy of the victim gets the new hit points from the victim's owner, over the
  // stream.
  EXPECT_TRUE(bed.StepUntil([&] { return copy->GetHp() == victim->GetHp(); }, kStreamFrames));
  EXPECT_FLOAT_EQ(a->MyTank()->GetHp(), MatchConfig::kHp);
}

TEST_F(WeaponNetworkTest, EveryCopyOfAProjectilePlaysItsHitButOnlyTheOwnersCopyDealsDamage) {
  // Long enough to outlast the waits of a loaded machine.
  constexpr float kLifeTime = 25;
  // Handles rather than raw pointers, because the case outlives the projectile and has to ask
  // whether it is still there.
  engine::Handle<DamagingBullet> shot = a->In([&] {
    engine::GameObject* root =
        a->Room().Instantiate(kBulletTemplate, {0, 0.5f, 1.5f}, engine::Quaternion::Identity());
    auto* bullet = root->GetComponent<DamagingBullet>();
    bullet->SetLifeTime(kLifeTime);
    bullet->SetBulletForPlaneGun({0, 0.5f, 1.5f}, engine::Quaternion::Identity(), 6, 10, a->MyTank(),
                                 kShotDamage);
    return bullet;
  });
  ASSERT_TRUE(shot.IsAlive());
  engine::Handle<DamagingBullet> copy;
  ASSERT_TRUE(
      bed.StepUntil([&] { return (copy = CopyOn<DamagingBullet>(*b, &shot->GetGameObject())).IsAlive(); }));
  // The same projectile is on different layers on the two clients: on a's it may strike the enemy
  // team, and on b's it counts as a shot at b's own team.
  EXPECT_EQ(copy->GetGameObject().GetLayer(), engine::Layers::BulletOnlyMyTeam) << "another player's shot";
  EXPECT_EQ(shot->GetGameObject().GetLayer(), engine::Layers::BulletOnlyEnemyTeam);

  ASSERT_TRUE(bed.StepUntil([&] { return shot->hitEffects == 1 && copy->hitEffects == 1; }, kStreamFrames));
  // Half a second more would reveal a repeated hit effect or a second round of damage.
  bed.StepSeconds(0.5f);
  // The members are read next, so both objects must still exist after the waits.
  ASSERT_TRUE(shot.IsAlive() && copy.IsAlive());
  EXPECT_EQ(shot->collisions.size(), 1u);
  EXPECT_TRUE(copy->collisions.empty());
  EXPECT_EQ(copy->hitEffects, 1);
  // Both copies played the hit, but the 70 damage is taken off once.
  EXPECT_FLOAT_EQ(b->MyTank()->GetHp(), MatchConfig::kHp - kShotDamage);

  // Removed from every client with its lifetime.
  EXPECT_TRUE(
      bed.StepUntil([&] { return !copy.IsAlive(); }, static_cast<int>(kLifeTime * 60) + kStreamFrames));
  // The wait above allows 25 s at 60 steps plus the stream budget, 2700 steps in all. By the time
  // b's copy is gone, a's own must be gone as well.
  EXPECT_FALSE(shot.IsAlive());
}

TEST_F(WeaponNetworkTest, AShieldAbsorbsAnotherPlayersHitsOnItsOwnersCopyAndOnlyItsOwnerTakesItDown) {
  ShieldController* shield = a->In([&] {
    return a->Room()
        .Instantiate(kShieldTemplate, {0, 0, 2}, engine::Quaternion::Identity())
        ->GetComponent<ShieldController>();
  });
  // Switched on by its owner with 500 hit points, which the hits below use up as 500 - 300 - 200 =
  // 0.
  a->In([&] { shield->SetOnShield(500, 30); });
  ShieldController* copy = nullptr;
  ASSERT_TRUE(bed.StepUntil(
      [&] { return (copy = CopyOn<ShieldController>(*b, &shield->GetGameObject())) != nullptr; }));
  bed.Step(5);
  // b sees a's shield on the layer for its team's bullets, while a's own copy is on the layer for
  // enemy bullets.
  EXPECT_EQ(copy->GetGameObject().GetLayer(), engine::Layers::ShieldOnlyMyTeamBullet);
  EXPECT_EQ(shield->GetGameObject().GetLayer(), engine::Layers::ShieldOnlyEnemyBullet);

  // The hit is made on b's copy, but the hit points are subtracted on a's and come back to b
  // afterwards.
  b->In([&] { copy->AttackByEnemy(300); });
  ASSERT_TRUE(bed.StepUntil([&] { return shield->GetShieldHp() == 200; }));
  EXPECT_TRUE(bed.StepUntil([&] { return copy->GetShieldHp() == 200; }, kStreamFrames))
      << "by the owner's stream";

  engine::LogCapture log;
  // b does not own the shield, so its call to take it down is dropped and the shield stays on.
  b->In([&] { copy->GetNetworkView()->Rpc("RpcDisableShield", platform::room::protocol::RpcTarget::All); });
  EXPECT_TRUE(bed.StepUntil([&] { return log.Contains("RpcDisableShield dropped"); }));
  EXPECT_TRUE(shield->GetIsOn());

  b->In([&] { copy->AttackByEnemy(200); });
  // Reaching zero makes the owner take the shield down, and b's copy goes off with it.
  ASSERT_TRUE(bed.StepUntil([&] { return !shield->GetIsOn() && !copy->GetIsOn(); }, kStreamFrames));
  EXPECT_FLOAT_EQ(shield->GetShieldHp(), 0);
}

TEST_F(WeaponNetworkTest, APropHitByAnotherClientLosesItsHitPointsOnTheMasterAndBreaksOnlyThere) {
  // PropA is already in both worlds, so it is found by name and not through a view id.
  auto propOn = [](MatchClient& client) {
    return client.World().Find("PropA")->GetComponent<PropHealthController>();
  };
  PropHealthController* master = propOn(*a);
  PropHealthController* other = propOn(*b);
  int masterBreaks = 0;
  int otherBreaks = 0;
  // Both sides count their own callback, so a break reported on the wrong client would show.
  master->SetHpRunOutCallback([&] { ++masterBreaks; });
  other->SetHpRunOutCallback([&] { ++otherBreaks; });
  const float full = master->GetMaxHp();

  // Leaves exactly 10 hit points, so the stream can be checked before the prop breaks.
  b->In([&] { other->AddDamage(full - 10, b->Room().LocalPlayer(), true); });
  ASSERT_TRUE(bed.StepUntil([&] { return master->GetHp() == 10; }));
  EXPECT_TRUE(bed.StepUntil([&] { return other->GetHp() == 10; }, kStreamFrames));
  // 30 against the remaining 10: going below zero still breaks the prop once, and only the
  // master's callback runs.
  b->In([&] { other->AddDamage(30, b->Room().LocalPlayer(), true); });
  ASSERT_TRUE(bed.StepUntil([&] { return !master->GetIsActive() && !other->GetIsActive(); }, kStreamFrames));
  EXPECT_EQ(masterBreaks, 1);
  EXPECT_EQ(otherBreaks, 0);
}

TEST_F(WeaponNetworkTest, AWoodenBoxCountsForTheClientWhoseHitBrokeItWhateverAttackerTheHitNames) {
  // The credit for a broken box is given by the master, so the case depends on a being it.
  ASSERT_TRUE(a->Room().IsMasterClient());
  PropHealthController* box = a->In([&] {
    return a->Room()
        .Instantiate(kWoodBoxTemplate, {10, 0, -4}, engine::Quaternion::Identity())
        ->GetComponent<PropHealthController>();
  });
  PropHealthController* copy = nullptr;
  ASSERT_TRUE(bed.StepUntil(
      [&] { return (copy = CopyOn<PropHealthController>(*b, &box->GetGameObject())) != nullptr; }));
  auto woodBoxes = [](MatchClient& client) {
    // Read inside In because the counter belongs to the client that is current there; a and b each
    // have their own value.
    return client.In([] { return static_cast<int>(GameData::_currentGameWoodBoxDestroyCount); });
  };
  // The counts are compared with these starting values, so they need not begin at zero.
  const int beforeA = woodBoxes(*a);
  const int beforeB = woodBoxes(*b);

  // b's hits name a as their attacker; the master credits the sender.
  const platform::room::RoomPlayer named = b->Room().PlayerByActorNumber(a->ActorNumber());
  b->In([&] {
    // 50 - 30 leaves 20, so the second hit is the one that breaks the box. Both name a, although b
    // sends them.
    copy->AddDamage(30, named, false);
    copy->AddDamage(30, named, false);
  });
  ASSERT_TRUE(bed.StepUntil([&] { return !box->GetIsActive(); }));
  EXPECT_TRUE(bed.StepUntil([&] { return woodBoxes(*b) == beforeB + 1; }));
  // Gives a late or repeated credit time to arrive on either client before the final counts are
  // read.
  bed.Step(30);
  EXPECT_EQ(woodBoxes(*b), beforeB + 1);
  EXPECT_EQ(woodBoxes(*a), beforeA);
}

}  // namespace
}  // namespace weapons::testing
