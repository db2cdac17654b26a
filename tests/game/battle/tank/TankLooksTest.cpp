/*
 * Checks how one tank looks and sounds: stealth fades, hiding, hit and state colours, skins,
 * bushes and the movement sound. Each test spawns a tank, acts on it or on its colour, skin or
 * sound part, and in most cases lets the world run before reading back material values, renderer
 * switches or flags. Colour tests hold on to the tank's first colour material from the start,
 * because the same material is expected to change as the state does.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/battle/tank/TankColorController.h"
#include "game/battle/tank/TankSkinController.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/data/Constants.h"
#include "game/data/GameData.h"
#include "game/match/BushZoneController.h"
#include "game/match/StageController.h"
#include "tests/game/battle/tank/TankFixture.h"

namespace tanktest {
namespace {

class TankLooksTest : public TankFixture {
 protected:
  // Alpha is scaled along with red, green and blue, because the result is compared as a whole
  // colour.
  static engine::Color Scaled(const engine::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
  }

  // The tank's effect renderer, as the ground circle is.
  engine::Renderer* AddEffectRenderer(TankController& tank) {
    engine::GameObject* circle = engine::GameObject::Create("Circle");
    circle->GetTransform().SetParent(&tank.GetTransform(), false);
    auto* renderer = circle->AddComponent<engine::MeshRenderer>();
    // Registering the renderer with the colour controller is what ties it to the tank's stealth
    // and invisibility. Being a child of the tank only makes it move along.
    tank.GetTankColorController()->AddEffectRenderer(renderer);
    return renderer;
  }

  BushZoneController* MakeBush(int id, const engine::Vector3& at) {
    engine::GameObject* bush = engine::GameObject::Create("Bush");
    bush->SetTag("BushZoneTag");
    bush->GetTransform().SetPosition(at);
    auto* collider = bush->AddComponent<engine::BoxCollider>();
    collider->SetTrigger(true);
    // The box reaches 2 units each way from its centre, so a bush at x = 10 covers x from 8 to 12.
    collider->SetSize({4, 4, 4});
    auto* look = engine::GameObject::Create("Leaves");
    look->GetTransform().SetParent(&bush->GetTransform(), false);
    look->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(_normalBush);
    return bush->AddComponent<BushZoneController>(id, _normalBush, _hideBush);
  }

  engine::MaterialPtr _normalBush = engine::Material::Create(engine::Shader::Register("Standard"), "bush");
  engine::MaterialPtr _hideBush =
      engine::Material::Create(engine::Shader::Register("Standard"), "bush see-through");
};

// One screen's view of a stealthed tank. The factor is the _AlphaFactor expected once the fade in
// is over: 1 for the owner, 0 for everybody else.
struct FadeCase {
  bool isMine;
  float alphaFactorWhileOn;
};

class StealthFadeTest : public TankLooksTest, public ::testing::WithParamInterface<FadeCase> {};

// Follows one material through a full fade in and a full fade out. The stealth shader must be on
// as soon as the fade in starts, and the normal one must be back by the end of the fade out.
TEST_P(StealthFadeTest, FadeInAndOutEndOnTheirValues) {
  TankController* tank = SpawnTank();
  TankColorController* color = tank->GetTankColorController();
  engine::Renderer* circle = AddEffectRenderer(*tank);
  const engine::Shader* stealth = engine::Shader::Find(TankColorController::kStealthShaderName);
  ASSERT_NE(stealth, nullptr);
  const engine::MaterialPtr material = color->GetColorMaterials().at(0);
  // Taken before stealth starts, so the last check compares with the shader the tank really wore.
  const engine::Shader* normal = material->GetShader();

  color->SetStealth(true, GetParam().isMine);
  // No frame has run since SetStealth, so the circle has to switch off within the call itself. The
  // same holds for switching on below.
  EXPECT_FALSE(circle->IsEnabled());
  EXPECT_EQ(material->GetShader(), stealth);
  Frames(4);
  // The fade in ends with this value at 0, so a value above 0 here shows that it moves gradually
  // and does not jump to the end.
  EXPECT_GT(material->GetFloat("_EmissionFresnelPower"), 0) << "still fading after a few frames";
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(material->GetFloat("_AlphaFresnelPower"), 1);
  EXPECT_FLOAT_EQ(material->GetFloat("_EmissionFresnelPower"), 0);
  EXPECT_FLOAT_EQ(material->GetFloat("_AlphaFactor"), GetParam().alphaFactorWhileOn);
  EXPECT_EQ(material->GetShader(), stealth);

  color->SetStealth(false, GetParam().isMine);
  EXPECT_TRUE(circle->IsEnabled());
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(material->GetFloat("_AlphaFresnelPower"), 0);
  // Fading out leaves the emission power at 2 and the alpha power at 0, the reverse direction of
  // the fade in, which ended on 0 and 1.
  EXPECT_FLOAT_EQ(material->GetFloat("_EmissionFresnelPower"), 2);
  EXPECT_FLOAT_EQ(material->GetFloat("_AlphaFactor"), 1);
  EXPECT_EQ(material->GetShader(), normal);
}

INSTANTIATE_TEST_SUITE_P(OwnerAndOthers, StealthFadeTest,
                         ::testing::Values(FadeCase{true, 1.0f}, FadeCase{false, 0.0f}),
                         [](const auto& info) {
                           // The returned word becomes the end of the test's name, so it must be
                           // unique for each case and hold only letters, digits or underscores.
                           return info.param.isMine ? "OwnersScreen" : "OthersScreens";
                         });

// The fade out begins while the fade in is three frames old. The long wait would reveal a fade in
// that kept running and put its own shader or alpha factor on last.
TEST_F(TankLooksTest, StealthTurnedOffMidFadeStillEndsOnTheNormalShader) {
  TankController* tank = SpawnTank();
  TankColorController* color = tank->GetTankColorController();
  const engine::MaterialPtr material = color->GetColorMaterials().at(0);
  const engine::Shader* normal = material->GetShader();
  color->SetStealth(true, false);
  Frames(3);
  color->SetStealth(false, false);
  Seconds(0.6f);
  EXPECT_EQ(material->GetShader(), normal);
  EXPECT_FLOAT_EQ(material->GetFloat("_AlphaFactor"), 1);
}

TEST_F(TankLooksTest, HiddenTankHidesBodyAndEffectRendererAndAStealthyOneKeepsItsEffectsOff) {
  TankController* tank = SpawnTank();
  TankColorController* color = tank->GetTankColorController();
  engine::Renderer* circle = AddEffectRenderer(*tank);
  color->SetInvisibility(true);
  EXPECT_FALSE(BodyRenderer(*tank)->IsEnabled());
  EXPECT_FALSE(circle->IsEnabled());
  color->SetStealth(true, false);
  // Stealth was turned on while the tank was hidden. Ending the invisibility must bring back the
  // body alone, since an effect renderer needs both conditions to be off.
  color->SetInvisibility(false);
  EXPECT_TRUE(BodyRenderer(*tank)->IsEnabled());
  EXPECT_FALSE(circle->IsEnabled()) << "the ground circle of a stealthed tank stays hidden";
}

TEST_F(TankLooksTest, HitBlinkHoldsTheHitColourButNotWhileInvincible) {
  TankController* tank = SpawnTank();
  TankColorController* color = tank->GetTankColorController();
  const engine::MaterialPtr material = color->GetColorMaterials().at(0);
  Frames(2);
  EXPECT_EQ(material->GetColor("_EmissionColor"), engine::Color::Black());

  // The expected blink is the hit colour times the controller's own intensity, so changing either
  // constant does not break the test.
  const engine::Color blink = Scaled(Constants::_hitColor, color->GetEmissionIntensity());
  color->SetHitBlinkColor();
  EXPECT_EQ(material->GetColor("_EmissionColor"), blink);
  // 0.03 s falls inside the 0.05 s hold. The further 0.1 s makes at least 0.13 s, well past it.
  Seconds(0.03f);
  EXPECT_EQ(material->GetColor("_EmissionColor"), blink) << "held for 0.05 s";
  Seconds(0.1f);
  EXPECT_EQ(material->GetColor("_EmissionColor"), engine::Color::Black());

  tank->SetInvincible(5);
  Frames(2);
  const engine::Color glow = material->GetColor("_EmissionColor");
  // No frame runs between reading the glow and this call, because the invincible glow changes over
  // time and would differ for that reason alone.
  color->SetHitBlinkColor();
  EXPECT_EQ(material->GetColor("_EmissionColor"), glow);
}

TEST_F(TankLooksTest, StateColoursFollowInvincibilityStunAndDeath) {
  TankController* tank = SpawnTank();
  TankColorController* color = tank->GetTankColorController();
  const engine::MaterialPtr material = color->GetColorMaterials().at(0);
  const engine::Color original = material->GetColor("_Color");

  tank->SetInvincible(5);
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    EXPECT_EQ(material->GetColor("_Color"), engine::Color::White());
    // Dividing by the constant's red gives the strength of the glow, which must stay between 0.5
    // and 1 with 0.05 of slack. This needs a red channel that is not zero.
    const float glow = material->GetColor("_EmissionColor").r / Constants::_invincibleColor.r;
    EXPECT_GE(glow, 0.5f - 0.05f);
    EXPECT_LE(glow, 1.0f + 0.05f);
  }
  // Invincibility is ended first so that the stun can take hold and show its own colour.
  tank->SetInvincible(0);
  tank->StunByEnemy(3);
  Frames(2);
  EXPECT_EQ(material->GetColor("_Color"), engine::Color::White());
  EXPECT_NEAR(material->GetColor("_EmissionColor").g / Constants::_stunColor.g, color->GetEmissionIntensity(),
              0.1f);

  // The damage equals the full HP of 100, so a single hit destroys the tank.
  tank->AttackByEnemy(kMaxHp, _client->LocalPlayer());
  Frames(2);
  EXPECT_EQ(material->GetColor("_Color"), engine::Color::Black());
  EXPECT_EQ(material->GetColor("_EmissionColor"), engine::Color::Black());
  // Makes sure the tank did not start out black, which would let the black check above pass
  // without any change.
  EXPECT_NE(original, engine::Color::Black());
}

TEST_F(TankLooksTest, OwnersSkinComesFromThePracticeChoiceAndBadIndicesWearSkinZero) {
  // The practice stage and the skin index are both set up before the spawn, so the tank can take
  // its skin from them as it starts.
  engine::GameObject::Create("Stage")->AddComponent<StageController>(GameMode::Practice);
  GameData::_practiceTankSkinIndex = 2;
  TankController* tank = SpawnTank();
  EXPECT_EQ(tank->GetTankSkinIndex(), 2);
  EXPECT_EQ(BodyRenderer(*tank)->GetSharedMaterial()->GetColor("_Color"), _skins[2]->GetColor("_Color"));

  auto* skin = tank->GetComponent<TankSkinController>();
  // Valid indices are 0 to 2, so these lie just below, just above and far above the range. The
  // tank wears skin 2 at first, so landing on skin 0 after -1 is a real change.
  for (int bad : {-1, 3, 1000}) {
    skin->SetSkin(bad);
    EXPECT_EQ(BodyRenderer(*tank)->GetSharedMaterial()->GetColor("_Color"), _skins[0]->GetColor("_Color"));
  }
  // The index is static, so it goes back to 0 for the tests that follow.
  GameData::_practiceTankSkinIndex = 0;
}

TEST_F(TankLooksTest, OwnersTankInABushHidesTheBushUntilTheHoldRunsOut) {
  BushZoneController* bush = MakeBush(7, {10, 0, 0});
  TankController* tank = SpawnTank();
  // Fired outside the bush on purpose: the tank must be exposed before it enters, or the check
  // that entering clears the exposure would prove nothing.
  tank->FirePrimaryWeapon();
  ASSERT_TRUE(tank->GetIsExposure());

  tank->GetTransform().SetPosition({10, 0, 0});
  Seconds(0.1f);
  EXPECT_TRUE(tank->GetIsInvisibility());
  EXPECT_EQ(tank->GetBushZoneId(), 7);
  EXPECT_TRUE(bush->GetIsHideState());
  EXPECT_FALSE(tank->GetIsExposure()) << "stepping into a bush clears the exposure";
  EXPECT_EQ(tank->GetTankSound()->GetIsBush(), true);

  tank->FirePrimaryWeapon();
  Seconds(0.1f);
  EXPECT_TRUE(tank->GetIsExposure()) << "firing from inside the bush exposes";

  tank->GetTransform().SetPosition({0, 0, 0});
  Seconds(0.1f);
  EXPECT_FALSE(tank->GetIsInvisibility());
  // -1 is the id of a tank that is in no bush.
  EXPECT_EQ(tank->GetBushZoneId(), -1);
  EXPECT_FALSE(bush->GetIsHideState());
}

TEST_F(TankLooksTest, MovingIntoAnotherBushRestoresTheFirst) {
  BushZoneController* first = MakeBush(1, {10, 0, 0});
  // The first bush covers x from 8 to 12 and this one from 12.5 to 16.5. They do not overlap, and
  // the later move to x = 15 ends well inside the second.
  BushZoneController* second = MakeBush(2, {14.5f, 0, 0});
  TankController* tank = SpawnTank({10, 0, 0});
  Seconds(0.1f);
  ASSERT_TRUE(first->GetIsHideState());
  tank->GetTransform().SetPosition({15, 0, 0});
  Seconds(0.1f);
  EXPECT_EQ(tank->GetBushZoneId(), 2);
  EXPECT_FALSE(first->GetIsHideState());
  EXPECT_TRUE(second->GetIsHideState());
}

TEST_F(TankLooksTest, MovementSoundLevelFollowsMotionAndBush) {
  TankController* tank = SpawnTank();
  TankSoundController* sound = tank->GetTankSound();
  struct Case {
    bool isMove, isBush;
    float level;
  };
  // The bush matters only while the tank moves: standing still gives 0 in both places, while
  // moving gives 0.5 inside and 1 outside.
  for (Case c : {Case{false, false, 0}, Case{false, true, 0}, Case{true, true, 0.5f}, Case{true, false, 1}}) {
    sound->SetMoveSfx(c.isMove, c.isBush);
    EXPECT_EQ(sound->GetInterpolateValue(), c.level);
    EXPECT_EQ(sound->GetIsBush(), c.isBush);
  }
}

}  // namespace
}  // namespace tanktest
