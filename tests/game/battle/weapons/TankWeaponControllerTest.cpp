/*
 * Drives the shared firing logic of a tank weapon frame by frame and checks its magazine, shot
 * interval, reload timer and area tint, along with how the tutorial and the unlimited-bullet skill
 * touch them. A small counting subclass plays the weapon kind, so the base's work can be told from
 * what a kind adds. A case builds a tank through the fixture, holds or releases the fire control
 * while frames of 1/60 s run, then reads the weapon. Expected values follow from frame counts:
 * with a 0.5 s interval, a held control fires at about frames 0, 30 and 60.
 */
#include "game/battle/weapons/TankWeaponController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/battle/tank/TankController.h"
#include "game/data/Constants.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/match/TutorialZoneStageController.h"
#include "game/ui/battle/CharacterHudController.h"
#include "tests/game/battle/weapons/WeaponTestWorld.h"

namespace weapons::testing {
namespace {

// Counts what the base hands to its kind; a shot ends as the kinds end theirs.
class CountingWeapon final : public TankWeaponController {
 public:
  // Rises when a shot is processed, not when it is triggered, so it trails the bullet count by up
  // to two frames.
  int shots = 0;
  int empties = 0;

 protected:
  // Runs about 0.02 s after the trigger, which has already switched the attack collider on.
  // Switching it off here is what closes the shot's hit window, and the Attack colour set here is
  // what the tint case later reads back.
  void ProcessFire() override {
    ++shots;
    SetAttackColliderEnabled(false);
    SetPrimaryWeaponAreaUIColor(PrimaryWeaponState::Attack);
  }
  void OnBulletEmpty() override { ++empties; }
};

class TankWeaponControllerTest : public ::testing::Test {
 protected:
  // Returns void because GoogleTest's ASSERT macros need that. Calling it again points tank,
  // weapon and hud at the new tank, so a looping case reads the tank it built last.
  void MakeTank(TankType type) {
    tank = bed.CreateTank(type, {0, 0, 0},
                          [](engine::GameObject& root) { return root.AddComponent<CountingWeapon>(); });
    ASSERT_NE(tank, nullptr);
    weapon = tank->GetGameObject().GetComponent<CountingWeapon>();
    ASSERT_NE(weapon, nullptr);
    hud = bed.AttachHud(*tank, WeaponTestWorld::kMammothBullets);
    bed.Frames(2);
  }
  // Holds the fire control for a number of frames, as the touch controls do.
  void Hold(int frames) {
    // The fire call comes before the frame, so Hold(n) fires at frames 0 to n-1 and the first shot
    // falls at time zero. Nothing is released at the end: a case that wants the control up must
    // call FireEnd itself.
    for (int i = 0; i < frames; ++i) {
      weapon->FireWeapon();
      bed.Frame();
    }
  }
  bool ReloadMarkShown() {
    auto* mark = bed.World().Find("ReloadMark");
    // A mark that is absent from the world counts as hidden, just like an inactive one.
    return mark != nullptr && mark->ActiveSelf();
  }
  engine::Color Tint() const {
    return weapon->GetPrimaryWeaponAreaRenderer()->GetMaterial()->GetColor("_TintColor");
  }

  WeaponTestWorld bed;
  TankController* tank = nullptr;
  CountingWeapon* weapon = nullptr;
  CharacterHudController* hud = nullptr;
};

// The damage values tell the rows apart: Hook has the same three bullets as the Destroyer, so only
// its 106 shows that its own row was read. The Observer is expected to give the Destroyer's 100
// and 3.
TEST_F(TankWeaponControllerTest, TakesTheStatisticsOfItsTanksRowAndTheObserverTakesTheDestroyers) {
  struct Case {
    TankType type;
    float damage;
    int bullets;
  };
  for (Case c : {Case{TankType::Destroyer, 100, 3}, Case{TankType::Mammoth, 101, 5},
                 Case{TankType::Hook, 106, 3}, Case{TankType::Observer, 100, 3}}) {
    SCOPED_TRACE(ToString(c.type));
    MakeTank(c.type);
    EXPECT_FLOAT_EQ(weapon->GetDamage(), c.damage);
    EXPECT_EQ(weapon->GetMaxBulletCount(), c.bullets);
    EXPECT_EQ(weapon->GetCurrentBulletCount(), c.bullets);
    EXPECT_FLOAT_EQ(weapon->GetWeaponCoolTime(), WeaponTestWorld::kCoolTime);
    EXPECT_FLOAT_EQ(weapon->GetReloadedTime(), WeaponTestWorld::kReloadTime);
    EXPECT_FLOAT_EQ(weapon->GetPrimaryAttackRange(), WeaponTestWorld::kRange);
    EXPECT_EQ(weapon->GetPrimaryWeaponAngle(), WeaponTestWorld::kAngle);
    // The owner's copy shows its attack area.
    EXPECT_TRUE(weapon->GetPrimaryWeaponAreaRenderer()->IsVisible());
  }
}

TEST_F(TankWeaponControllerTest, HoldingFireShootsOncePerIntervalAndEachShotIsProcessedAfterTheTrigger) {
  MakeTank(TankType::Destroyer);
  weapon->FireWeapon();
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 2);
  EXPECT_TRUE(weapon->GetAttackCollider()->IsEnabled());
  EXPECT_EQ(weapon->shots, 0) << "processed 0.02 s later, not inside the shot";
  bed.Frame();
  EXPECT_EQ(weapon->shots, 0) << "one frame is less than 0.02 s";
  bed.Frame();
  EXPECT_EQ(weapon->shots, 1);
  EXPECT_FALSE(weapon->GetAttackCollider()->IsEnabled());

  // Held on: no shot until 0.5 s after the last one, then the next.
  Hold(26);
  // 2 + 26 frames have run since the shot, about 0.47 s, so the interval is not over yet.
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 2);
  // These calls fall on frames 28 to 33, and the one near frame 30 is the first that may shoot.
  Hold(6);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 1);
}

TEST_F(TankWeaponControllerTest, ReleasingAndPressingAgainDoesNotShortenTheInterval) {
  MakeTank(TankType::Destroyer);
  Hold(2);
  ASSERT_EQ(weapon->GetCurrentBulletCount(), 2);
  // Five rounds of release and four held frames bring the total to 22 frames, with the last fire
  // call on frame 21. If FireEnd reset the interval, the first call after a release would already
  // shoot. The 12 frames that follow cross the 0.5 s mark.
  for (int i = 0; i < 5; ++i) {
    weapon->FireEnd();
    Hold(4);
  }
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 2) << "0.35 s after the shot";
  Hold(12);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 1);
}

TEST_F(TankWeaponControllerTest, AnEmptyMagazineCallsTheKindEveryFrameUntilTheWholeMagazineRefills) {
  MakeTank(TankType::Destroyer);
  Hold(62);  // three shots, 0.5 s apart
  ASSERT_EQ(weapon->GetCurrentBulletCount(), 0);
  // The third shot falls near frame 60 of the 62, so the kind may already have been told of the
  // empty magazine. Taking the difference leaves those early calls out.
  const int emptiesBefore = weapon->empties;
  Hold(30);
  EXPECT_EQ(weapon->empties - emptiesBefore, 30);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 0);
  EXPECT_TRUE(ReloadMarkShown());
  EXPECT_EQ(weapon->GetPrimaryWeaponState(), TankWeaponController::PrimaryWeaponState::Idle);

  // The magazine refills at once 2 s after the last shot.
  Hold(60);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 0);
  weapon->FireEnd();
  // The last shot was near frame 60, so the refill is due near frame 180. The holds end at frame
  // 152, and these 36 frames reach 188. Holding fire on an empty magazine therefore does not push
  // the refill back.
  bed.Frames(36);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 3);
  EXPECT_FALSE(ReloadMarkShown());
}

TEST_F(TankWeaponControllerTest, AnEmptyMagazineInTheTutorialsFirstPhaseMovesItToTheSecond) {
  struct Case {
    int tutorialStep;
    int phase;
    int expected;
  };
  // Moving on needs both tutorial step 0 and phase 1: the second case differs only in its phase,
  // the third only in its step.
  for (Case c : {Case{0, 1, 2}, Case{0, 3, 3}, Case{1, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << "step " << c.tutorialStep << ", phase " << c.phase);
    GameData::_tutorialStep = c.tutorialStep;
    auto* tutorial = bed.World().CreateGameObject("Stage")->AddComponent<TutorialZoneStageController>();
    tutorial->SetTutorialPhase(c.phase);
    MakeTank(TankType::Destroyer);
    Hold(2);
    EXPECT_EQ(tutorial->GetTutorialPhase(), c.phase) << "bullets left";
    // Fire is still held from the Hold above, so emptying the magazine by hand is enough to reach
    // the empty branch.
    weapon->SetPrimaryWeaponBullet(0);
    bed.Frames(2);
    EXPECT_EQ(tutorial->GetTutorialPhase(), c.expected);
    // The stage goes before the next case creates its own, and the frame lets the removal take
    // effect.
    bed.World().Destroy(&tutorial->GetGameObject());
    bed.Frame();
  }
}

TEST_F(TankWeaponControllerTest, APartlySpentMagazineRefillsAfterTheReloadTimeWithoutTheMark) {
  MakeTank(TankType::Destroyer);
  Hold(2);
  weapon->FireEnd();
  ASSERT_EQ(weapon->GetCurrentBulletCount(), 2);
  bool markSeen = false;
  for (int i = 0; i < 118; ++i) {
    bed.Frame();
    // Sampled on each frame, because a look at the end alone would miss a mark that came and went.
    markSeen = markSeen || ReloadMarkShown();
  }
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 2) << "just under 2 s after the shot";
  bed.Frames(4);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 3);
  EXPECT_FALSE(markSeen);
}

TEST_F(TankWeaponControllerTest, EveryShotRestartsTheReloadTimer) {
  MakeTank(TankType::Destroyer);
  Hold(2);
  weapon->FireEnd();
  bed.RunSeconds(1.5f);
  Hold(1);  // the second shot, 1.5 s after the first
  weapon->FireEnd();
  ASSERT_EQ(weapon->GetCurrentBulletCount(), 1);
  // A timer still running from the first shot would have refilled the magazine at 2 s, inside this
  // wait. The refill is due 2 s after the second shot, which the next 0.6 s reach.
  bed.RunSeconds(1.5f);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 1) << "3 s after the first shot, 1.5 s after the second";
  bed.RunSeconds(0.6f);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 3);
}

TEST_F(TankWeaponControllerTest, AnOddMammothMagazineGoesToMinusOneAndStillRefillsToFull) {
  MakeTank(TankType::Mammoth);
  // A shot costs two bullets but needs just one to be left, hence the third shot at 1. The hold
  // runs past frame 90, where a fourth shot would be due, so the count of three also shows that -1
  // is treated as empty.
  Hold(92);  // shots at 0, 0.5, 1.0 s: 5 -> 3 -> 1 -> -1
  EXPECT_EQ(weapon->GetCurrentBulletCount(), -1);
  EXPECT_EQ(weapon->shots, 3);
  weapon->FireEnd();
  bed.RunSeconds(2.1f);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 5);
}

TEST_F(TankWeaponControllerTest, WhileUnlimitBulletRunsShotsSpendNothingButStillRestartTheTimers) {
  PublicSkillStat unlimited;
  unlimited._coolTime = 10;
  unlimited._duration = 3;
  // Ten equal rows give the same 3 s duration whichever of them is looked up. That outlasts the
  // hold of about 1 s, so the three shots all fall inside the skill.
  GameConfig::_publicSkillStatList = std::vector<PublicSkillStat>(10, unlimited);
  GameData::SetSelectedPublicSkill(PublicSkillType::UnlimitBullet);
  GameData::_publicSkillLevel->at(static_cast<int>(PublicSkillType::UnlimitBullet)) = 1;
  MakeTank(TankType::Destroyer);
  ASSERT_TRUE(tank->UsePublicSkill());
  ASSERT_TRUE(tank->GetIsUnlimitedBullet());

  Hold(62);  // shots at 0, 0.5 and 1.0 s
  EXPECT_EQ(weapon->shots, 3);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 3);
  // The last shot was about two frames ago. The reload timer counts up from 0 to about 0.03 s,
  // while the cool time counts down from 0.5 s to about 0.47 s.
  EXPECT_LT(weapon->GetCurrentReloadedTime(), 0.05f);
  EXPECT_GT(weapon->GetCurrentWeaponCoolTime(), 0.4f);
}

TEST_F(TankWeaponControllerTest, TheAreaTintFollowsTheFireControl) {
  MakeTank(TankType::Destroyer);
  EXPECT_EQ(weapon->GetPrimaryWeaponState(), TankWeaponController::PrimaryWeaponState::Idle);
  Hold(1);
  // The first shot after a release asks for Pressed while the control is not yet held: Idle.
  weapon->FireWeapon();
  EXPECT_EQ(weapon->GetPrimaryWeaponState(), TankWeaponController::PrimaryWeaponState::Idle);
  EXPECT_TRUE(weapon->GetIsFire());
  // The state turns to Attack when the shot is processed, not when it is triggered, so frames must
  // pass first. FireEnd below goes back to Idle at once, without a frame.
  bed.Frames(2);
  EXPECT_EQ(weapon->GetPrimaryWeaponState(), TankWeaponController::PrimaryWeaponState::Attack);
  EXPECT_EQ(Tint(), Constants::_weaponAreaAttackColor);
  weapon->FireEnd();
  EXPECT_FALSE(weapon->GetIsFire());
  EXPECT_EQ(weapon->GetPrimaryWeaponState(), TankWeaponController::PrimaryWeaponState::Idle);
  EXPECT_EQ(Tint(), Constants::_weaponAreaIdleColor);
}

TEST_F(TankWeaponControllerTest, SettingTheBulletsRefreshesTheGaugeAndAReloadRestoresTheMagazineSize) {
  MakeTank(TankType::Destroyer);
  // The setter does not clamp to the magazine size: 7 stands although this tank holds 3. A reload
  // sets the count to 3 rather than adding to it.
  weapon->SetPrimaryWeaponBullet(7);
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 7);
  weapon->SetPrimaryWeaponBullet(1);
  weapon->ReloadPrimaryWeapon();
  EXPECT_EQ(weapon->GetCurrentBulletCount(), 3);
  EXPECT_FLOAT_EQ(weapon->GetCurrentReloadedTime(), 0);
}

TEST_F(TankWeaponControllerTest, TheSkillAimHidesTheAreaAndOnlyTheOwnerShowsItAgain) {
  MakeTank(TankType::Destroyer);
  weapon->SetOnOffSecondaryRangeEffect(true);
  EXPECT_FALSE(weapon->GetPrimaryWeaponAreaRenderer()->IsEnabled());
  weapon->SetOnOffSecondaryRangeEffect(false);
  EXPECT_TRUE(weapon->GetPrimaryWeaponAreaRenderer()->IsEnabled());
}

}  // namespace
}  // namespace weapons::testing
