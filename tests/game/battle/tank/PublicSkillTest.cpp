/*
 * Checks each skill a tank can carry: when a use is allowed, what it does, how long it lasts and
 * what it leaves behind. The central test crosses every skill in kSkills with five conditions;
 * Scene prepares a tank on which the skill could take effect, so a refusal can be traced to the
 * condition alone. The remaining tests cover the timing, the refusals with an alert, the shared
 * icon and network calls with bad values. Order matters throughout: the cool time and the icon are
 * read before any time is stepped, because Scene::Applied may step time or deal damage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/TankWeaponController.h"
#include "platform/room/client/NetworkView.h"
#include "tests/game/battle/tank/SkillBed.h"

namespace {

using engine::Vector3;

// None stands for a tank spawned with skill level 0, which carries no skill at all; the other four
// are states of a tank that has one.
enum class Condition { Ready, Cooling, Stunned, Destroyed, None };

const char* Name(Condition c) {
  switch (c) {
    case Condition::Ready:
      return "ready";
    case Condition::Cooling:
      return "cooling";
    case Condition::Stunned:
      return "stunned";
    case Condition::Destroyed:
      return "destroyed";
    case Condition::None:
      return "none";
  }
  return "?";
}

// What one skill needs before a use and how its effect shows.
struct Skill {
  PublicSkillType type;
  // When false, a use is refused even with the cool time full.
  bool usable;         // when ready (Resurrection is passive)
  bool icon;           // the use shows the skill icon on the overhead label
  const char* effect;  // the effect object made under the tank; null for none
};

// The recharge and the grenade act at once and show no icon. Skills without an effect object are
// judged through Scene::Applied alone.
const Skill kSkills[] = {
    {PublicSkillType::AttackUp, true, true, "PowerUpEffect"},
    {PublicSkillType::SpeedUp, true, true, "SpeedUpEffect"},
    {PublicSkillType::CoolTimeRecharge, true, false, "CoolTimeResetEffect"},
    {PublicSkillType::UnlimitBullet, true, true, nullptr},
    {PublicSkillType::Invincibility, true, true, nullptr},
    {PublicSkillType::Heal, true, true, "HealEffect"},
    {PublicSkillType::Stealth, true, true, nullptr},
    {PublicSkillType::Grenade, true, false, nullptr},
    {PublicSkillType::Resurrection, false, false, nullptr},
    {PublicSkillType::Vampiric, true, true, "VampiricEffect"},
};

// A child marked for destruction counts as gone, so a finished effect is not mistaken for a
// running one.
bool HasChild(const TankController& tank, const char* name) {
  for (engine::Transform* child : tank.GetTransform().Children()) {
    if (child->GetGameObject().GetName() == name && !child->GetGameObject().IsDestroying()) return true;
  }
  return false;
}

// A tank with one skill, made ready for a use that can take effect: hurt for the heals, its skill
// charge spent for the recharge, an enemy in grenade reach.
struct Scene {
  explicit Scene(PublicSkillType skill, int level = SkillBed::kLevel) {
    // The enemy is needed for the grenade alone, and it stands 3 units from the tank at the
    // origin, within reach.
    if (skill == PublicSkillType::Grenade) enemy = bed.SpawnTank(PublicSkillType::None, {3, 0, 0});
    tank = bed.SpawnTank(skill, {}, level);
    // Leaves 500 HP, so a heal is not refused for full HP and the vampiric heal has room to show.
    tank->AddHp(-500);
    // Spends the charge, because a recharge with a full one is refused.
    tank->FireSecondaryWeapon();
    bed.Step();
  }

  // Whether the skill's effect is running on the tank.
  bool Applied(PublicSkillType skill) {
    // Not a pure query: the heal and the grenade step the bed, and the vampiric case deals damage.
    // Read anything that depends on time before calling it.
    switch (skill) {
      case PublicSkillType::AttackUp:
        return tank->GetPowerUpRatio() == SkillBed::kAttackUp;
      case PublicSkillType::SpeedUp:
        return tank->GetSpeedUpRatio() == SkillBed::kSpeedUp;
      case PublicSkillType::CoolTimeRecharge:
        // Scene spent the charge, so a full one here can only come from the skill.
        return tank->GetSp() == tank->GetMaxSp();
      case PublicSkillType::UnlimitBullet:
        return tank->GetIsUnlimitedBullet();
      case PublicSkillType::Invincibility:
        return tank->GetIsInvincible();
      case PublicSkillType::Stealth:
        return tank->GetIsStealth();
      case PublicSkillType::Heal: {
        const float before = tank->GetHp();
        // The heal works in small amounts per physics step, so a few steps are enough to see HP
        // rise.
        bed.StepPhysics(5);
        return tank->GetHp() > before;
      }
      case PublicSkillType::Vampiric: {
        const float before = tank->GetHp();
        // The heal is a share of damage dealt, so a hit is needed to make it show.
        tank->ProcessAttack(100);
        return tank->GetHp() > before;
      }
      case PublicSkillType::Grenade:
        // The damage lands only after the flight, which takes less than 0.3 s.
        bed.StepSeconds(0.3f);
        return enemy->GetHp() < SkillBed::kMaxHp;
      // Resurrection ends up here; it cannot be used by hand, so there is no running effect to
      // find.
      default:
        return false;
    }
  }

  SkillBed bed;
  TankController* enemy = nullptr;
  TankController* tank = nullptr;
};

TEST(PublicSkillTest, EverySkillInEveryStateOfItsUse) {
  for (const Skill& skill : kSkills) {
    for (Condition condition :
         {Condition::Ready, Condition::Cooling, Condition::Stunned, Condition::Destroyed, Condition::None}) {
      SCOPED_TRACE(ToString(skill.type) + " " + Name(condition));
      // A fresh scene for each pair, so no cool time or effect carries over to the next one.
      Scene scene(skill.type, condition == Condition::None ? 0 : SkillBed::kLevel);
      TankController& tank = *scene.tank;
      if (condition == Condition::None) {
        EXPECT_EQ(tank.GetPublicSkillType(), PublicSkillType::None) << "a skill of level 0 equips nothing";
      } else {
        ASSERT_EQ(tank.GetPublicSkillType(), skill.type);
        EXPECT_FLOAT_EQ(tank.GetPublicSkillCoolTime(), SkillBed::kCoolTime);
        EXPECT_FLOAT_EQ(tank.GetPublicSkillCurrentCoolTime(), SkillBed::kCoolTime) << "ready at spawn";
      }
      // The first use starts the cool time, and the use under test comes right after it.
      if (condition == Condition::Cooling && skill.usable) {
        ASSERT_TRUE(tank.UsePublicSkill());
      }
      if (condition == Condition::Cooling && !skill.usable) {
        // A resurrection spends the same cool time.
        ASSERT_TRUE(tank.AttackByEnemy(2 * SkillBed::kMaxHp, tank.GetOwner()));
        scene.bed.StepSeconds(2.1f);
        ASSERT_EQ(tank.GetTankState(), TankState::Normal);
      }
      if (condition == Condition::Stunned) tank.SetTankState(TankState::Stun);
      if (condition == Condition::Destroyed) tank.SetTankState(TankState::Destroyed);
      // Read after the condition has been set up, so that the comparison below sees the effect of
      // this one use.
      const float coolTimeBefore = tank.GetPublicSkillCurrentCoolTime();
      const bool iconBefore = SkillBed::ShowsSkillIcon(tank);

      const bool used = tank.UsePublicSkill();

      // Every other pairing must be refused, including a ready Resurrection.
      const bool expected = condition == Condition::Ready && skill.usable;
      EXPECT_EQ(used, expected);
      if (used) {
        // Exactly zero, because no step has run since the use.
        EXPECT_EQ(tank.GetPublicSkillCurrentCoolTime(), 0.0f) << "a use restarts the cool time";
        EXPECT_EQ(SkillBed::ShowsSkillIcon(tank), skill.icon);
        if (skill.effect != nullptr) {
          EXPECT_TRUE(HasChild(tank, skill.effect));
        }
        EXPECT_TRUE(scene.Applied(skill.type));
      } else {
        EXPECT_EQ(tank.GetPublicSkillCurrentCoolTime(), coolTimeBefore) << "a refusal keeps the cool time";
        EXPECT_EQ(SkillBed::ShowsSkillIcon(tank), iconBefore);
        // While cooling, the effect of the first use may still be running, so nothing can be said
        // about it here.
        if (condition != Condition::Cooling) {
          EXPECT_FALSE(scene.Applied(skill.type));
        }
      }
    }
  }
}

// The counter starts at zero with the use and runs up to the cool time. The tank spends nearly all
// of it destroyed, which shows that the state does not pause it.
TEST(PublicSkillTest, TheCoolTimeRunsInEveryStateAndTheSkillIsReadyWhenItElapses) {
  SkillBed bed;
  TankController* tank = bed.SpawnTank(PublicSkillType::AttackUp, {});
  ASSERT_TRUE(tank->UsePublicSkill());
  tank->SetTankState(TankState::Destroyed);
  bed.StepSeconds(SkillBed::kCoolTime - 0.1f);
  // Back to Normal first, since a destroyed tank would be refused for its state and not for the
  // 0.1 s still to go.
  tank->SetTankState(TankState::Normal);
  EXPECT_FALSE(tank->UsePublicSkill());
  // The tolerance allows for time advancing in whole steps.
  EXPECT_NEAR(tank->GetPublicSkillCurrentCoolTime(), SkillBed::kCoolTime - 0.1f, 0.04f);
  // Goes 0.05 s past the end, 0.15 after the 0.1 that was left.
  bed.StepSeconds(0.15f);
  EXPECT_GE(tank->GetPublicSkillCurrentCoolTime(), SkillBed::kCoolTime);
  EXPECT_TRUE(tank->UsePublicSkill());
}

TEST(PublicSkillTest, AnObserversSkillNeverComesBackOnceUsed) {
  SkillBed bed;
  TankController* observer =
      bed.SpawnTank(PublicSkillType::AttackUp, {}, SkillBed::kLevel, TankType::Observer);
  ASSERT_TRUE(observer->UsePublicSkill());
  // A second more than an ordinary tank would need, yet the observer's counter has to stay at
  // exactly zero.
  bed.StepSeconds(SkillBed::kCoolTime + 1);
  EXPECT_EQ(observer->GetPublicSkillCurrentCoolTime(), 0.0f);
  EXPECT_FALSE(observer->UsePublicSkill());
}

// Each timed effect holds for its duration and ends with the icon cleared.
TEST(PublicSkillTest, TimedEffectsEndAfterTheirDurationAndClearTheIcon) {
  struct Case {
    PublicSkillType type;
    std::function<bool(TankController&)> running;
  };
  // A multiplier of 1 means no boost, so the first two entries treat any other value as running.
  const Case cases[] = {
      {PublicSkillType::AttackUp, [](TankController& t) { return t.GetPowerUpRatio() != 1.0f; }},
      {PublicSkillType::SpeedUp, [](TankController& t) { return t.GetSpeedUpRatio() != 1.0f; }},
      {PublicSkillType::UnlimitBullet, [](TankController& t) { return t.GetIsUnlimitedBullet(); }},
      {PublicSkillType::Invincibility, [](TankController& t) { return t.GetIsInvincible(); }},
      {PublicSkillType::Stealth, [](TankController& t) { return t.GetIsStealth(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    SkillBed bed;
    TankController* tank = bed.SpawnTank(c.type, {});
    ASSERT_TRUE(tank->UsePublicSkill());
    bed.StepPhysics(195);  // 3.9 s of the 4 s
    EXPECT_TRUE(c.running(*tank));
    EXPECT_TRUE(SkillBed::ShowsSkillIcon(*tank));
    // Ten more physics steps of 0.02 s bring the time to 4.1 s, just past the end.
    bed.StepPhysics(10);
    EXPECT_FALSE(c.running(*tank));
    EXPECT_FALSE(SkillBed::ShowsSkillIcon(*tank));
    // The end of an effect must not leave the tank in some other state.
    EXPECT_EQ(tank->GetTankState(), TankState::Normal);
  }
}

TEST(PublicSkillTest, HealRestoresItsShareOverItsDurationButNothingWhileDestroyed) {
  SkillBed bed;
  TankController* tank = bed.SpawnTank(PublicSkillType::Heal, {});
  EXPECT_FALSE(tank->UsePublicSkill()) << "full hp";
  EXPECT_EQ(bed.CenterAlert(), "Game_Skill_01");
  // The refusal keeps the skill ready, which is why the use after the damage succeeds without a
  // wait.
  EXPECT_FLOAT_EQ(tank->GetPublicSkillCurrentCoolTime(), SkillBed::kCoolTime);

  tank->AddHp(-600);
  ASSERT_TRUE(tank->UsePublicSkill());
  // Two hundred steps are the full 4 s. The heal arrives in portions, so the total may be off by a
  // little.
  bed.StepPhysics(200);
  EXPECT_NEAR(tank->GetHp(), 400 + SkillBed::kMaxHp * SkillBed::kHeal, 2.0f);
  bed.StepPhysics(5);
  EXPECT_NEAR(tank->GetHp(), 400 + SkillBed::kMaxHp * SkillBed::kHeal, 2.0f) << "the heal has ended";
  EXPECT_FALSE(SkillBed::ShowsSkillIcon(*tank));

  // A second bed, so that the healed tank's timers and alert play no part. This tank goes down
  // straight after the use and has to stay at 400 HP.
  SkillBed dead;
  TankController* downed = dead.SpawnTank(PublicSkillType::Heal, {});
  downed->AddHp(-600);
  ASSERT_TRUE(downed->UsePublicSkill());
  downed->SetTankState(TankState::Destroyed);
  dead.StepPhysics(205);
  EXPECT_FLOAT_EQ(downed->GetHp(), 400);
  EXPECT_FALSE(SkillBed::ShowsSkillIcon(*downed)) << "its timer still ran out";
}

TEST(PublicSkillTest, RechargeWithAFullChargeIsRefusedWithItsAlert) {
  SkillBed bed;
  TankController* tank = bed.SpawnTank(PublicSkillType::CoolTimeRecharge, {});
  // A new tank starts with its charge full, so there is nothing to restore.
  ASSERT_EQ(tank->GetSp(), tank->GetMaxSp());
  EXPECT_FALSE(tank->UsePublicSkill());
  EXPECT_EQ(bed.CenterAlert(), "Game_Skill_02");
  EXPECT_FLOAT_EQ(tank->GetPublicSkillCurrentCoolTime(), SkillBed::kCoolTime);
}

TEST(PublicSkillTest, UnlimitBulletRefillsTheMagazine) {
  SkillBed bed;
  TankController* tank = bed.SpawnTank(PublicSkillType::UnlimitBullet, {});
  TankWeaponController* weapon = tank->GetTankWeapon();
  ASSERT_NE(weapon, nullptr);
  // Emptied directly, so the full magazine afterwards must come from the skill.
  weapon->SetPrimaryWeaponBullet(0);
  ASSERT_TRUE(tank->UsePublicSkill());
  EXPECT_EQ(weapon->GetCurrentBulletCount(), weapon->GetMaxBulletCount());
}

TEST(PublicSkillTest, FiringEndsARunningStealthAtTheNextPhysicsStep) {
  SkillBed bed;
  TankController* tank = bed.SpawnTank(PublicSkillType::Stealth, {});
  ASSERT_TRUE(tank->UsePublicSkill());
  // One second is far from the 4 s duration, so the end seen below is due to the shot.
  bed.StepSeconds(1);
  ASSERT_TRUE(tank->GetIsStealth());
  tank->FirePrimaryWeapon();
  // The shot does not end the stealth within the call itself; the next physics step does, and
  // clears the icon as well.
  EXPECT_TRUE(tank->GetIsStealth());
  bed.StepPhysics(1);
  EXPECT_FALSE(tank->GetIsStealth());
  EXPECT_FALSE(SkillBed::ShowsSkillIcon(*tank));

  // Setting a time can change a stealth that is running but cannot begin one.
  tank->SetStealthTime(3);  // not running: nothing starts
  EXPECT_FALSE(tank->GetIsStealth());
}

// The label has a single icon for all skills, and the end of an invincibility clears it without
// asking which skill put it there. Here it runs out after 1 s while the power-up, which lasts 4 s,
// goes on without its icon.
TEST(PublicSkillTest, AnInvincibilityEndingClearsWhateverIconIsShown) {
  SkillBed bed;
  TankController* tank = bed.SpawnTank(PublicSkillType::AttackUp, {});
  tank->SetInvincible(1.0f);  // as at spawn
  ASSERT_TRUE(tank->UsePublicSkill());
  ASSERT_TRUE(SkillBed::ShowsSkillIcon(*tank));
  bed.StepSeconds(1.1f);
  EXPECT_FALSE(SkillBed::ShowsSkillIcon(*tank));
  EXPECT_EQ(tank->GetPowerUpRatio(), SkillBed::kAttackUp) << "the power-up itself runs on";
}

TEST(PublicSkillTest, SkillCallsWithValuesOutOfRangeChangeNothing) {
  SkillBed bed;
  TankController* tank = bed.SpawnTank(PublicSkillType::AttackUp, {});
  platform::room::NetworkView* view = tank->GetNetworkView();
  using platform::room::protocol::RpcTarget;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Checks both sides of the valid types: one below the first, and two above the last.
  for (int32_t type : {-1, 11, 1000}) view->Rpc("RpcPlayPublicSkillIcon", RpcTarget::All, type);
  EXPECT_FALSE(SkillBed::ShowsSkillIcon(*tank));
  const size_t children = tank->GetTransform().ChildCount();
  // A bad type with a good duration, followed by a good type with bad durations, so each argument
  // is shown to be checked for itself.
  view->Rpc("RpcPlayPublicSkillEffect", RpcTarget::All, int32_t{11}, 2.0f);
  for (float duration : {nan, inf, -1.0f})
    view->Rpc("RpcPlayPublicSkillEffect", RpcTarget::All, int32_t{0}, duration);
  // An effect would be a new child of the tank, so an unchanged count means that none was made.
  EXPECT_EQ(tank->GetTransform().ChildCount(), children);
  // One bad component in either vector is enough to drop the call; the other vector is finite in
  // both tries.
  view->Rpc("RpcShootGrenade", RpcTarget::All, Vector3{nan, 0, 0}, Vector3{1, 0, 0});
  view->Rpc("RpcShootGrenade", RpcTarget::All, Vector3{}, Vector3{0, inf, 0});
  EXPECT_EQ(bed.World().Find("GrenadeObject"), nullptr);

  // Shows that calls through this view do arrive, so the silence above comes from the values and
  // not from the delivery.
  view->Rpc("RpcPlayPublicSkillIcon", RpcTarget::All, int32_t{9});
  EXPECT_TRUE(SkillBed::ShowsSkillIcon(*tank)) << "a good call still shows";
}

}  // namespace
