/*
 * Checks the battle effects: which template each one uses, where it is placed and how long it
 * lives. The fixture registers the templates, creates the manager from them and supplies a tank as
 * the parent for attached effects. Tests trigger an effect, find the new object under the tank or
 * in the world, and step simulated time to just before and just after its expected end. The last
 * tests cover an unset template, a destroyed manager and the flight of a grenade, which takes its
 * effects from the same manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/GrenadeController.h"
#include "game/templates/EffectTemplates.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class EffectManagerTest : public testing::Test {
 protected:
  // Templates are registered before the manager is created, because the manager itself is created
  // through EffectTemplates.
  EffectManagerTest() {
    EffectTemplates::Register(sim.World().Templates());
    effects = EffectTemplates::CreateEffectManager();
    tank = GameObject::Create("Tank");
    tank->GetTransform().SetPosition({3, 0, 4});
  }

  // The effect objects made under the tank from one template.
  GameObject* ChildNamed(const std::string& name) {
    for (engine::Transform* child : tank->GetTransform().Children()) {
      // Objects already marked for destruction are passed over, so an effect on its way out is not
      // mistaken for a new one. The result is null if no child matches.
      if (child->GetGameObject().GetName() == name && !child->GetGameObject().IsDestroying()) {
        return &child->GetGameObject();
      }
    }
    return nullptr;
  }

  testkit::SimulatedWorld sim;
  EffectManager* effects = nullptr;
  GameObject* tank = nullptr;
};

TEST_F(EffectManagerTest, EveryTemplateFieldNamesARegisteredTemplateWithSomethingToDraw) {
  ASSERT_EQ(EffectManager::_instance.get(), effects);
  for (const EffectManager::TemplateField& entry : EffectManager::TemplateFields()) {
    // The entry holds a pointer to a member, so this reads the manager's own path for that field.
    // It must equal the registered path, or the field would spawn something else or nothing.
    const std::string& path = effects->*entry.field;
    EXPECT_EQ(path, EffectTemplates::PathOf(entry.name));
    GameObject* made = sim.World().Templates().Instantiate(path);
    ASSERT_NE(made, nullptr) << entry.name;
    EXPECT_FALSE(made->GetComponentsInChildren<engine::Renderer>().empty()) << entry.name << " draws nothing";
    // Each sample is destroyed before the next is made, so the samples do not pile up in the
    // world.
    engine::Destroy(made);
  }
  EXPECT_EQ(EffectTemplates::PathOf("_moveEffectPrefab"), "Prefabs/Effect/MoveEffect");
  EXPECT_EQ(EffectTemplates::PathOf("_myCharacterCircle"), "Prefabs/Effect/MyCharacterCircle");
}

TEST_F(EffectManagerTest, EffectsThatTheTankPlaysItselfWaitAndThePickUpOnesCarryTheirSound) {
  for (const std::string* path : {&effects->_tankDestroyEffectPrefab, &effects->_healpackGetEffectPrefab,
                                  &effects->_healOrbGetEffectPrefab, &effects->_tankSpawnEffectPrefab}) {
    GameObject* made = EffectManager::Spawn(*path, {});
    // An effect set to play on its own would have started by the end of this step.
    sim.Step();
    EXPECT_FALSE(made->GetComponent<engine::ParticleSystem>()->IsPlaying()) << *path;
  }
  for (const std::string* path : {&effects->_healpackGetEffectPrefab, &effects->_healOrbGetEffectPrefab}) {
    auto* sound = EffectManager::Spawn(*path, {})->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr) << *path;
    EXPECT_NE(sound->GetClip(), nullptr) << *path;
  }
  GameObject* circle = EffectManager::Spawn(effects->_myCharacterCircle, {});
  // The circle is drawn by its single child, so the renderer is looked up there and not on the
  // root.
  ASSERT_EQ(circle->GetTransform().ChildCount(), 1u);
  EXPECT_NE(circle->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Renderer>(), nullptr);
}

// Which template each public skill shows, where under the tank and for how long.
TEST_F(EffectManagerTest, PublicSkillEffectsSitUnderTheTankForTheirTime) {
  // One row per skill type. AttackUp, SpeedUp and Vampiric last for the duration passed in, while
  // CoolTimeRecharge, Heal and Resurrection have fixed times that ignore it.
  struct Case {
    PublicSkillType type;
    const char* name;  // the template's object name; null for none
    Vector3 localPosition;
    float lifeTime;  // seconds; the given duration is 2.5
  };
  const Case cases[] = {
      {PublicSkillType::AttackUp, "PowerUpEffect", {0, 0.5f, 0}, 2.5f},
      {PublicSkillType::SpeedUp, "SpeedUpEffect", {}, 2.5f},
      {PublicSkillType::CoolTimeRecharge, "CoolTimeResetEffect", {}, 2.0f},
      {PublicSkillType::Heal, "HealEffect", {0, 0.5f, 0}, 1.5f},
      {PublicSkillType::Resurrection, "ResurrectionDeathEffect", {}, 3.0f},
      {PublicSkillType::Vampiric, "VampiricEffect", {}, 2.5f},
      {PublicSkillType::UnlimitBullet, nullptr, {}, 0},
      {PublicSkillType::Invincibility, nullptr, {}, 0},
      {PublicSkillType::Stealth, nullptr, {}, 0},
      {PublicSkillType::Grenade, nullptr, {}, 0},
      {PublicSkillType::None, nullptr, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    const size_t before = tank->GetTransform().ChildCount();
    effects->PlayPublicSkillEffect(c.type, tank->GetTransform(), 2.5f);
    if (c.name == nullptr) {
      // For a skill without an effect the child count must stay the same, which also catches an
      // effect spawned under an unexpected name.
      EXPECT_EQ(tank->GetTransform().ChildCount(), before);
      continue;
    }
    GameObject* effect = ChildNamed(c.name);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().LocalPosition(), c.localPosition);
    // The raw pointer becomes invalid once the effect is destroyed; the handle can still be asked
    // whether the object lives.
    engine::Handle<GameObject> alive(effect);
    // The end is bracketed by 0.05 s on either side. Heal, with 1.5 s, must be alive at 1.45 s and
    // gone at 1.55 s.
    sim.StepSeconds(c.lifeTime - 0.05f);
    EXPECT_TRUE(alive.IsAlive());
    sim.StepSeconds(0.1f);
    EXPECT_FALSE(alive.IsAlive());
  }
}

TEST_F(EffectManagerTest, ReviveAndGrenadeAreaLastOneSecondAndPickUpEffectsThree) {
  effects->PlayReviveEffect(tank->GetTransform());
  effects->PlayGrenadeAreaEffect(tank->GetTransform());
  engine::Handle<GameObject> revive(ChildNamed("ResurrectionEffect"));
  engine::Handle<GameObject> area(ChildNamed("GrenadeArea"));
  ASSERT_TRUE(revive.IsAlive());
  ASSERT_TRUE(area.IsAlive());
  EXPECT_EQ(area->GetTransform().LocalPosition(), Vector3(0, 0.2f, 0));

  effects->PlayGetCrownEffect({1, 2, 3});
  GameObject* crown = sim.World().Find("CrownGetEffect");
  ASSERT_NE(crown, nullptr);
  EXPECT_EQ(crown->GetTransform().Position(), Vector3(1, 2, 3));
  // The pick-up effect stands at a world position without a parent, so it depends on no tank.
  EXPECT_EQ(crown->GetTransform().Parent(), nullptr);
  engine::Handle<GameObject> crownEffect(crown);

  // All three effects started together. At 1.05 s the two one-second effects are gone and the
  // crown remains; the next 2 s bring the total to 3.05 s, past its end.
  sim.StepSeconds(1.05f);
  EXPECT_FALSE(revive.IsAlive());
  EXPECT_FALSE(area.IsAlive());
  EXPECT_TRUE(crownEffect.IsAlive());
  sim.StepSeconds(2.0f);
  EXPECT_FALSE(crownEffect.IsAlive());
}

TEST_F(EffectManagerTest, AnUnsetTemplateSpawnsNothingAndTheInstanceClearsWithTheRegistry) {
  effects->_crownGetEffectPrefab.clear();
  // Counting all objects catches a spawn under any name, not just the crown's.
  const size_t objects = sim.World().Objects().size();
  effects->PlayGetCrownEffect({});
  EXPECT_EQ(sim.World().Objects().size(), objects);

  engine::Destroy(&effects->GetGameObject());
  sim.Step();
  // The shared instance must read as null after its object is destroyed, since the grenade code
  // relies on it when no manager exists.
  EXPECT_EQ(EffectManager::_instance.get(), nullptr);
  GrenadeController::ShootGrenede({}, {1, 0, 0});  // no registry: nothing, no crash
  EXPECT_EQ(sim.World().Find("GrenadeObject"), nullptr);
}

TEST_F(EffectManagerTest, TheGrenadeFliesStraightInTwoTenthsThenExplodesAndCleansUp) {
  const Vector3 start{0, 1, 0};
  const Vector3 target{4, 0, 3};
  GrenadeController::ShootGrenede(start, target);
  GameObject* grenade = sim.World().Find("GrenadeObject");
  ASSERT_NE(grenade, nullptr);
  EXPECT_EQ(grenade->GetTransform().Parent(), nullptr);
  EXPECT_EQ(grenade->GetTransform().Position(), start);
  // The handle is taken while the grenade exists, as it is checked again after the grenade has
  // been destroyed.
  engine::Handle<GameObject> flying(grenade);

  sim.StepSeconds(0.1f);
  // Halfway through the 0.2 s flight, linear motion from x = 0 to x = 4 should be near 2. An eased
  // curve that starts slowly or quickly would be off by more than the tolerance.
  const Vector3 mid = flying->GetTransform().Position();
  EXPECT_NEAR(mid.x, 2.0f, 0.15f) << "linear easing";
  EXPECT_EQ(sim.World().Find("GrenadeExplosionEffect"), nullptr);

  // This brings the total to 0.22 s, just past the landing, so the grenade must sit exactly on the
  // target and the explosion must have appeared there.
  sim.StepSeconds(0.12f);
  EXPECT_EQ(flying->GetTransform().Position(), target);
  GameObject* explosion = sim.World().Find("GrenadeExplosionEffect");
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(explosion->GetTransform().Position(), target);
  EXPECT_TRUE(explosion->GetComponent<engine::ParticleSystem>()->IsPlaying());
  engine::Handle<GameObject> blast(explosion);

  // The total is now about 0.77 s, past the grenade's end at 0.2 + 0.5 = 0.7 s. The explosion ends
  // at 0.2 + 3 = 3.2 s, and the final step reaches about 3.27 s.
  sim.StepSeconds(0.55f);
  EXPECT_FALSE(flying.IsAlive()) << "the grenade goes 0.5 s after landing";
  EXPECT_TRUE(blast.IsAlive());
  sim.StepSeconds(2.5f);
  EXPECT_FALSE(blast.IsAlive()) << "the explosion goes 3 s after landing";
}

}  // namespace
