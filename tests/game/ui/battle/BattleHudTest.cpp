/*
 * Runs the battle HUD inside a simulated world and reads the outcome back from the UI objects:
 * kill feed, kill banner, bullet gauge, HP bars and crown count. Each fixture builds its UI in the
 * constructor and steps the world once before a test uses it. Tests then call the controller
 * directly and look up child objects by name. Simulated time moves on through Step and
 * StepSeconds, so the expiry and delay checks depend on the stepped amounts and not on the wall
 * clock.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/templates/HudTemplates.h"
#include "game/ui/battle/BattleUIBuilder.h"
#include "game/ui/battle/CharacterHudController.h"
#include "game/ui/battle/GameHudController.h"
#include "game/ui/battle/InGameUIController.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace {

// Looks a child up by name or slash-separated path and returns its Graphic as the base Component.
// Callers cast it down to Text or Image, so the name has to belong to an object of that kind; a
// missing child gives null.
engine::Component* Child(engine::GameObject& parent, const char* name) {
  engine::Transform* child = parent.GetTransform().Find(name);
  return child != nullptr ? child->GetGameObject().GetComponent<engine::Graphic>() : nullptr;
}

class GameHudTest : public ::testing::Test {
 protected:
  GameHudTest() {
    // Members are constructed before this body runs, so the simulated world already exists when
    // the canvas is built.
    BattleUIBuilder::BuildCanvas();
    sim.Step();
    // Read only after the first step. A constructor cannot use ASSERT macros, so the null check
    // sits in the first test.
    hud = GameHudController::_instance;
  }
  // Rows are numbered by position, not by kill: row 0 is the oldest one still showing, so its name
  // changes when a row leaves.
  std::string Left(int row) {
    return static_cast<engine::Text*>(Child(*hud->KillFeedRow(row), "LeftNameText"))->GetText();
  }
  float RowY(int row) {
    return hud->KillFeedRow(row)->GetComponent<engine::RectTransform>()->GetAnchoredPosition().y;
  }

  testkit::SimulatedWorld sim;
  GameHudController* hud = nullptr;
};

TEST_F(GameHudTest, KillFeedRowsStackTwentyEightUnitsApartAndLeaveAfterThreeSeconds) {
  ASSERT_NE(hud, nullptr);
  hud->PlayKillMarkUI("a", "b", engine::Color::White(), engine::Color::White());
  sim.StepSeconds(1);
  hud->PlayKillMarkUI("c", "d", engine::Color::White(), engine::Color::White());
  ASSERT_EQ(hud->VisibleKillFeedRows(), 2);
  EXPECT_EQ(Left(0), "a");
  EXPECT_EQ(Left(1), "c");
  // y falls from one row to the next, so the older row minus the newer one gives a positive gap.
  EXPECT_FLOAT_EQ(RowY(0) - RowY(1), GameHudController::kKillFeedRowGap);
  // The clock is now at 3.1 s: "a" is 3.1 s old and gone, while "c", added at 1 s, is 2.1 s old.
  // One more second brings "c" to 3.1 s as well.
  sim.StepSeconds(2.1f);
  EXPECT_EQ(hud->VisibleKillFeedRows(), 1) << "the first row left after 3 s";
  EXPECT_EQ(Left(0), "c");
  sim.StepSeconds(1.0f);
  EXPECT_EQ(hud->VisibleKillFeedRows(), 0);
}

TEST_F(GameHudTest, ANinthKillWhileEightRowsShowRecyclesTheOldestRow) {
  // No time passes in this loop, so rows can only leave by being recycled: p0 makes way for p8,
  // leaving p1 to p8 in rows 0 to 7.
  for (int i = 0; i < 9; ++i) {
    hud->PlayKillMarkUI("p" + std::to_string(i), "x", engine::Color::White(), engine::Color::White());
  }
  EXPECT_EQ(hud->VisibleKillFeedRows(), GameHudController::kKillFeedRows);
  EXPECT_EQ(Left(0), "p1");
  EXPECT_EQ(Left(7), "p8");
}

TEST_F(GameHudTest, TheKillBannerBracketsTheNameAndTheGameOverPanelOpens) {
  hud->PlayEliminatedText("<b>Enemy</b>", 1);
  EXPECT_TRUE(hud->GetGameObject().GetTransform().Find("KillChainPanel")->GetGameObject().ActiveSelf());
  auto* name = static_cast<engine::Text*>(Child(hud->GetGameObject(), "KillChainPanel/NameText"));
  EXPECT_EQ(name->GetText(), "[<b>Enemy</b>]");
  // The tags stay in the string, so with rich text off they show as characters instead of styling
  // the banner.
  EXPECT_FALSE(name->GetSupportRichText()) << "a peer's name is plain text";
  auto* kills = static_cast<engine::Text*>(Child(hud->GetGameObject(), "KillChainPanel/KillText"));
  EXPECT_EQ(kills->GetText(), "Game_Kill_01");
  EXPECT_FALSE(hud->IsGameOverShown());
  hud->SetOnGameOverUI();
  EXPECT_TRUE(hud->IsGameOverShown());
}

class CharacterHudTest : public ::testing::Test {
 protected:
  CharacterHudTest() {
    // Registration has to come first, since Instantiate looks the HUD up by its template name.
    HudTemplates::Register(sim.World().Templates());
    target = engine::GameObject::Create("Tank");
    engine::GameObject* copy = sim.World().Templates().Instantiate(InGameUIController::kMyHudTemplate);
    label = copy->GetComponent<CharacterHudController>();
    sim.Step();
  }
  int LitSegments() {
    int lit = 0;
    for (int i = 0; i < HudTemplates::kBulletSegments; ++i) {
      if (label->GetGameObject()
              .GetTransform()
              .Find("BulletSegment" + std::to_string(i))
              ->GetGameObject()
              .ActiveSelf()) {
        ++lit;
      }
    }
    return lit;
  }

  testkit::SimulatedWorld sim;
  engine::GameObject* target = nullptr;
  CharacterHudController* label = nullptr;
};

TEST_F(CharacterHudTest, TheBulletGaugeLightsTheLastSegmentsClampedToItsLength) {
  label->SetUp(target->GetTransform(), LeagueType::Bronze, "me", 3, true);
  EXPECT_EQ(LitSegments(), 3);
  label->SetBulletUI(0);
  EXPECT_EQ(LitSegments(), 0);
  label->SetBulletUI(-2);
  EXPECT_EQ(LitSegments(), 0);
  label->SetBulletUI(50);
  EXPECT_EQ(LitSegments(), HudTemplates::kBulletSegments) << "more bullets than segments light them all";
  // The gauge fills from the high end: with 2 bullets segment 9 is lit and segment 7 is dark.
  label->SetBulletUI(2);
  EXPECT_TRUE(label->GetGameObject().GetTransform().Find("BulletSegment9")->GetGameObject().ActiveSelf());
  EXPECT_FALSE(label->GetGameObject().GetTransform().Find("BulletSegment7")->GetGameObject().ActiveSelf());
}

TEST_F(CharacterHudTest, TheHpBarFillsByTheShareOfTheMaximumAndNeverDividesByZero) {
  auto* bar = static_cast<engine::Image*>(Child(label->GetGameObject(), "HpBar"));
  // With no maximum set, a plain division would be 50 / 0; the bar has to stay at 0 instead.
  label->SetHp(50);
  EXPECT_EQ(bar->GetFillAmount(), 0) << "no maximum yet";
  label->SetMaxHp(200, true);
  // 150 of 200 is a fill of 0.75.
  label->SetHp(150);
  EXPECT_FLOAT_EQ(bar->GetFillAmount(), 0.75f);
  auto* damage = static_cast<engine::Image*>(Child(label->GetGameObject(), "DamageBar"));
  sim.StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(damage->GetFillAmount(), 0.75f) << "the trailing bar follows 0.3 s later";
}

TEST_F(CharacterHudTest, TheCrownCountGrowsItsFontUpToForty) {
  auto* text = static_cast<engine::Text*>(Child(label->GetGameObject(), "CrownCountText"));
  label->SetCrownCountText(0);
  EXPECT_EQ(text->GetFontSize(), 24);
  label->SetCrownCountText(15);
  EXPECT_EQ(text->GetFontSize(), 32);
  // The font stops growing at 40, but the text still shows the full count.
  label->SetCrownCountText(100);
  EXPECT_EQ(text->GetFontSize(), 40);
  EXPECT_EQ(text->GetText(), "100");
}

}  // namespace
