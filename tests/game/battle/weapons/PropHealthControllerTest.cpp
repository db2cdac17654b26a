/*
 * Tests props that lose hit points, break, and come back after a set time, along with their gauge,
 * damage numbers, stun effect and the count of broken wooden boxes. It all runs on one offline
 * client whose local player deals the damage. Time passes only through the bed's frames, so the
 * tests step to just before and just after a deadline to pin it down. Breaking and returning are
 * seen through the active flag, the collider and the callbacks.
 */
#include "game/match/PropHealthController.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "platform/room/client/NetworkView.h"
#include "tests/game/battle/weapons/WeaponTestWorld.h"

namespace weapons::testing {
namespace {

// A prop of 50 hp on this offline client, which is the master; it breaks for 10 s.
class PropHealthControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prop = bed.CreateProp({0, 0, 0}, 50);
    ASSERT_NE(prop, nullptr);
    collider = prop->GetGameObject().GetComponent<engine::Collider>();
    // The collider is handed over as a part of the prop, which is why breaking switches it off and
    // returning switches it on.
    prop->SetParts({}, {collider});
    // The callbacks count instead of setting a flag, so a second break or return would be noticed.
    prop->SetHpRunOutCallback([this] { ++breaks; });
    prop->SetRegenCallback([this] { ++returns; });
    bed.Frame();
  }
  void Hit(float amount) { prop->AddDamage(amount, bed.Room().LocalPlayer(), true); }

  WeaponTestWorld bed;
  PropHealthController* prop = nullptr;
  engine::Collider* collider = nullptr;
  int breaks = 0;
  int returns = 0;
};

// The hits go 50, 20, 0: the second takes only what is left instead of going to -10. The third
// meets a broken prop and must not fire the break callback again.
TEST_F(PropHealthControllerTest, TheHitThatEmptiesTheHitPointsBreaksThePropOnceAndItReturnsAfterItsTime) {
  Hit(30);
  EXPECT_FLOAT_EQ(prop->GetHp(), 20);
  EXPECT_TRUE(prop->GetIsActive());
  Hit(30);
  EXPECT_FLOAT_EQ(prop->GetHp(), 0);
  EXPECT_FALSE(prop->GetIsActive());
  EXPECT_FALSE(collider->IsEnabled());
  Hit(30);
  EXPECT_EQ(breaks, 1);

  // 9.9 s and then 0.2 s bracket the 10 s for which the prop stays broken.
  bed.RunSeconds(9.9f);
  EXPECT_FALSE(prop->GetIsActive());
  bed.RunSeconds(0.2f);
  EXPECT_TRUE(prop->GetIsActive());
  EXPECT_FLOAT_EQ(prop->GetHp(), 50);
  EXPECT_TRUE(collider->IsEnabled());
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(breaks, 1);
}

TEST_F(PropHealthControllerTest, APropPlacedBrokenStartsSwitchedOffAndReturnsAfterItsTime) {
  PropHealthController::Settings settings;
  settings.isActive = false;
  settings.regenTime = 2;
  engine::GameObject* object = bed.World().CreateGameObject("Broken");
  auto* box = object->AddComponent<engine::BoxCollider>();
  object->AddComponent<platform::room::NetworkView>();
  // The component and its parts are put together inside the batch, so the collider is already
  // known when creation finishes.
  bed.World().BeginCreationBatch();
  auto* broken = object->AddComponent<PropHealthController>(settings);
  broken->SetParts({}, {box});
  bed.World().EndCreationBatch();
  int back = 0;
  broken->SetRegenCallback([&] { ++back; });
  // No frame has run yet, so the collider has to be off from creation and not from a first update.
  EXPECT_FALSE(box->IsEnabled());
  bed.RunSeconds(1.9f);
  EXPECT_FALSE(broken->GetIsActive());
  bed.RunSeconds(0.2f);
  EXPECT_TRUE(broken->GetIsActive());
  EXPECT_TRUE(box->IsEnabled());
  EXPECT_EQ(back, 1);
}

// Follows a prop's display through time: visible after creation, hidden, shown again by hits, and
// hidden once more after the numbers are gone.
TEST_F(PropHealthControllerTest, OwnHitsShowTheBarAndNumbersAtLeastATenthOfASecondApart) {
  bed.RegisterTemplate("Test/DamageText", [] {
    engine::GameObject* number = engine::GameObject::Create("DamageNumber");
    number->GetTransform().SetLocalPosition({0, 20, 0});
    // The text is disabled in the template. The check further down that it is enabled shows that
    // the prop switches it on for each number it displays.
    number->AddComponent<engine::Text>()->SetEnabled(false);
    return number;
  });
  engine::GameObject* bar = engine::GameObject::Create("HpBar");
  auto* fill = bar->AddComponent<engine::Image>();
  // Created without a parent on purpose of the count below: as a child of the bar it would be
  // taken for a damage number.
  auto* text = engine::GameObject::Create("HpText")->AddComponent<engine::Text>();
  bed.RegisterTemplate("Test/ShownProp", [] {
    engine::GameObject* object = engine::GameObject::Create("Shown");
    object->AddComponent<platform::room::NetworkView>();
    object->AddComponent<PropHealthController>(PropHealthController::Settings{.maxHp = 50, .visibleTime = 1});
    return object;
  });
  auto* shown = bed.Create("Test/ShownProp", {})->GetComponent<PropHealthController>();
  shown->SetDisplay(
      {.hpGaugeUI = bar, .hpGaugeImage = fill, .hpText = text, .damageTextTemplate = "Test/DamageText"});
  // Damage numbers are attached to the bar, so its child count is the number of them on show.
  auto numbers = [&] { return bar->GetTransform().ChildCount(); };

  bed.Frame();
  EXPECT_TRUE(bar->ActiveSelf()) << "shown for a while after creation";
  bed.RunSeconds(1.1f);
  EXPECT_FALSE(bar->ActiveSelf());

  // Three hits in one frame: numbers after 0, 0.1 and 0.1 s.
  for (int i = 0; i < 3; ++i) shown->AddDamage(10, bed.Room().LocalPlayer(), false);
  EXPECT_TRUE(bar->ActiveSelf());
  // Three hits of 10 leave 20 of 50, a fill of 0.4. The gauge shows the total at once, while the
  // numbers are spread over the following frames.
  EXPECT_EQ(text->GetText(), "20/50");
  EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.4f);
  bed.Frame();
  EXPECT_EQ(numbers(), 1u);
  bed.Frames(6);
  EXPECT_EQ(numbers(), 3u);
  auto* first = bar->GetTransform().GetChild(0);
  EXPECT_EQ(first->GetGameObject().GetComponent<engine::Text>()->GetText(), "10");
  EXPECT_TRUE(first->GetGameObject().GetComponent<engine::Text>()->IsEnabled());
  bed.RunSeconds(0.7f);
  EXPECT_EQ(numbers(), 0u) << "each number rises and goes";
  // Together with the time stepped above, more than the visible time of 1 s has passed since the
  // hits, so the bar hides again.
  bed.RunSeconds(0.5f);
  EXPECT_FALSE(bar->ActiveSelf());
}

// Each value would do its own harm if it were subtracted: NaN would stay in the hit points for
// good, infinity would break the prop, and -40 would raise 50 to 90.
TEST_F(PropHealthControllerTest, NonFiniteAndNegativeDamageIsDropped) {
  for (float amount :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -40.0f}) {
    Hit(amount);
  }
  EXPECT_FLOAT_EQ(prop->GetHp(), 50);
  EXPECT_TRUE(prop->GetIsActive());
  EXPECT_EQ(breaks, 0);
}

TEST_F(PropHealthControllerTest, TheStunEffectShowsForItsDurationOnlyWhereStunsAreAllowed) {
  engine::GameObject* effect = engine::GameObject::Create("Stun");
  prop->SetStunEffect(effect);
  prop->PlayStunEffect(1);
  EXPECT_FALSE(prop->GetIsStunShown()) << "this prop allows no stun";

  PropHealthController::Settings settings;
  settings.isAllowStun = true;
  auto* stunnable = bed.World().CreateGameObject("Stunnable")->AddComponent<PropHealthController>(settings);
  stunnable->SetStunEffect(engine::GameObject::Create("Stun"));
  EXPECT_FALSE(stunnable->GetIsStunShown());
  stunnable->PlayStunEffect(1);
  // The first stun runs from 0 to 1 s and the second from 0.5 to 1.5 s. At 1.1 s the effect is
  // already off, because the stuns share one effect and a later one does not extend it.
  bed.RunSeconds(0.5f);
  stunnable->PlayStunEffect(1);
  EXPECT_TRUE(stunnable->GetIsStunShown());
  bed.RunSeconds(0.6f);
  EXPECT_FALSE(stunnable->GetIsStunShown()) << "the first stun to end switches the effect off";
}

// The counter is static, so expecting exactly 1 relies on it being 0 when the test starts.
TEST_F(PropHealthControllerTest, AWoodenBoxBrokenByThisClientCountsOnceForIt) {
  PropHealthController::Settings settings;
  settings.propType = PropHealthController::PropType::WoodBox;
  settings.maxHp = 10;
  // The settings are captured by value, so the template keeps its own copy for whenever an object
  // is created from it.
  bed.RegisterTemplate("Test/WoodBox", [settings] {
    engine::GameObject* root = engine::GameObject::Create("WoodBox");
    root->AddComponent<platform::room::NetworkView>();
    root->AddComponent<PropHealthController>(settings);
    return root;
  });
  auto* box = bed.Create("Test/WoodBox", {3, 0, 0})->GetComponent<PropHealthController>();
  // 15 against 10 hit points breaks the box with the first hit. The second one finds it broken and
  // must not count again.
  box->AddDamage(15, bed.Room().LocalPlayer(), false);
  box->AddDamage(15, bed.Room().LocalPlayer(), false);
  EXPECT_EQ(static_cast<int>(GameData::_currentGameWoodBoxDestroyCount), 1);
  Hit(60);  // an obstacle does not count
  EXPECT_EQ(static_cast<int>(GameData::_currentGameWoodBoxDestroyCount), 1);
}

}  // namespace
}  // namespace weapons::testing
