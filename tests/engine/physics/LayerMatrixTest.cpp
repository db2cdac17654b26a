/*
 * Checks which collision layers meet, using one list of pairs twice: once as direct lookups in the
 * matrix, and once as overlapping boxes in a physics scene whose trigger callbacks are recorded as
 * lines. The remaining tests change the layer of a live object and give the colliders of a single
 * body different layers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::GameObject;
using engine::LayerCollisionMatrix;
using engine::Layers;
using physicstest::Body;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Two layers and whether they are expected to meet; the order of the two does not matter.
struct LayerPair {
  int a;
  int b;
  bool meet;
};

// GoogleTest finds this function through the argument's type, so it has to stay in the same
// namespace as LayerPair. It makes the parameter readable in test output.
void PrintTo(const LayerPair& pair, std::ostream* os) {
  *os << Layers::LayerToName(pair.a) << "/" << Layers::LayerToName(pair.b)
      << (pair.meet ? " meet" : " apart");
}

// The rules of the project's layer settings, pair by pair.
const LayerPair kPairs[] = {
    {Layers::Default, Layers::Default, true},
    {Layers::Default, Layers::Ground, true},
    {Layers::Default, Layers::Water, true},
    {Layers::Ground, Layers::MyTeamPlayer, true},
    {Layers::Default, Layers::BulletOnlyEnemyTeam, true},
    {Layers::Default, Layers::BulletOnlyFloor, false},
    {Layers::Ground, Layers::ShieldOnlyEnemyBullet, false},
    {Layers::BulletOnlyFloor, Layers::BulletOnlyEnemyTeam, true},
    {Layers::BulletOnlyFloor, Layers::BulletOnlyMyTeam, true},
    {Layers::BulletOnlyFloor, Layers::MyTeamPlayer, false},
    {Layers::BulletOnlyFloor, Layers::BulletOnlyFloor, false},
    {Layers::MyTeamPlayer, Layers::MyTeamPlayer, true},
    {Layers::MyTeamPlayer, Layers::EnemyTeamPlayer, true},
    {Layers::EnemyTeamPlayer, Layers::EnemyTeamPlayer, true},
    {Layers::MyTeamPlayer, Layers::IgnoreRaycast, false},
    {Layers::MyTeamPlayer, Layers::BulletOnlyEnemyTeam, false},
    {Layers::MyTeamPlayer, Layers::BulletOnlyMyTeam, true},
    {Layers::EnemyTeamPlayer, Layers::BulletOnlyEnemyTeam, true},
    {Layers::EnemyTeamPlayer, Layers::BulletOnlyMyTeam, false},
    {Layers::BulletOnlyEnemyTeam, Layers::BulletOnlyMyTeam, false},
    {Layers::BulletOnlyEnemyTeam, Layers::BulletOnlyEnemyTeam, false},
    {Layers::BulletOnlyMyTeam, Layers::BulletOnlyMyTeam, false},
    {Layers::BulletOnlyEnemyTeam, Layers::ShieldOnlyMyTeamBullet, true},
    {Layers::BulletOnlyEnemyTeam, Layers::ShieldOnlyEnemyBullet, false},
    {Layers::BulletOnlyMyTeam, Layers::ShieldOnlyEnemyBullet, true},
    {Layers::BulletOnlyMyTeam, Layers::ShieldOnlyMyTeamBullet, false},
    {Layers::ShieldOnlyMyTeamBullet, Layers::MyTeamPlayer, false},
    {Layers::ShieldOnlyMyTeamBullet, Layers::ShieldOnlyEnemyBullet, false},
    {Layers::BulletOnlyEnemyTeam, Layers::IgnoreRaycast, false},
    {Layers::IgnoreRaycast, Layers::Water, true},
};

TEST(LayerCollisionMatrixTest, PairsMeetAsTheLayerSettingsSay) {
  for (const LayerPair& pair : kPairs) {
    SCOPED_TRACE(std::string(Layers::LayerToName(pair.a)) + " / " + std::string(Layers::LayerToName(pair.b)));
    EXPECT_EQ(LayerCollisionMatrix::Meets(pair.a, pair.b), pair.meet);
    // The swapped lookup guards the symmetry of the matrix, since the physics side may name a pair
    // in either order.
    EXPECT_EQ(LayerCollisionMatrix::Meets(pair.b, pair.a), pair.meet);
  }
}

TEST(LayerCollisionMatrixTest, LayersOutOfRangeMeetNothing) {
  // -1 and 32 lie just outside the valid range of 0 to 31. Such a layer gives false, or an empty
  // mask, instead of reading past the table.
  EXPECT_FALSE(LayerCollisionMatrix::Meets(-1, Layers::Default));
  EXPECT_FALSE(LayerCollisionMatrix::Meets(Layers::Default, 32));
  EXPECT_EQ(LayerCollisionMatrix::MaskOf(40), 0u);
}

class LayerSceneTest : public physicstest::PhysicsFixture, public testing::WithParamInterface<LayerPair> {};

TEST_P(LayerSceneTest, OverlappingCollidersReportOnlyWhenTheirLayersMeet) {
  Box("zone", {0, 0, 0}, Body::None, true, GetParam().a);
  // The small offset leaves the two boxes overlapping, so the layers alone decide whether anything
  // is reported.
  Box("mover", {0.2f, 0, 0}, Body::Kinematic, false, GetParam().b);
  Steps(1);
  if (GetParam().meet) {
    // Both sides get a callback, each naming the other object.
    EXPECT_THAT(Lines(), ElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
  } else {
    EXPECT_THAT(Lines(), IsEmpty());
  }
}

// Makes one scene test of each row in the list.
INSTANTIATE_TEST_SUITE_P(Pairs, LayerSceneTest, testing::ValuesIn(kPairs));

class LayerChangeTest : public physicstest::PhysicsFixture {};

TEST_F(LayerChangeTest, ALiveObjectsNewLayerFiltersAgain) {
  Box("shot", {0, 0, 0}, Body::None, true, Layers::BulletOnlyEnemyTeam);
  GameObject* tank = Box("tank", {0.2f, 0, 0}, Body::Kinematic, false, Layers::EnemyTeamPlayer);
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("shot.TriggerEnter(tank)", "tank.TriggerEnter(shot)"));
  // Cleared between phases so that each expectation sees only its own lines.
  trace.Clear();

  // Nothing moves here. The overlap remains, but the pair no longer meets, so both sides get an
  // exit as if they had parted. Going back to the enemy layer brings a fresh enter.
  tank->SetLayer(Layers::MyTeamPlayer);
  Steps(2);
  EXPECT_THAT(Lines(), ElementsAre("shot.TriggerExit(tank)", "tank.TriggerExit(shot)"));
  trace.Clear();

  tank->SetLayer(Layers::EnemyTeamPlayer);
  Steps(1);
  EXPECT_THAT(Lines(), ElementsAre("shot.TriggerEnter(tank)", "tank.TriggerEnter(shot)"));
}

TEST_F(LayerChangeTest, ChildCollidersOfOneBodyKeepTheirOwnLayers) {
  // A tank's shield child meets only enemy bullets, while the tank's body meets the wall.
  GameObject* tank = Box("tank", {0, 0, 0}, Body::Kinematic, false, Layers::MyTeamPlayer);
  // The shield is a wide box in front of the tank, reaching towards the wall trigger on one side
  // and the enemy shot on the other.
  ChildBox(tank, "shield", {0, 0, 1}, false, Layers::ShieldOnlyEnemyBullet, {3, 1, 1});
  Box("wallTrigger", {1.6f, 0, 1}, Body::None, true, Layers::Default);
  Box("enemyShot", {-1.6f, 0, 1}, Body::None, true, Layers::BulletOnlyMyTeam);
  Steps(1);
  // The shot's event reaches the shield and also the tank, which owns the body, while the shot
  // itself names only the shield, the collider it touched. The wall trigger adds no line, as the
  // shield is filtered by its own layer.
  EXPECT_THAT(Lines(), ElementsAre("shield.TriggerEnter(enemyShot)", "tank.TriggerEnter(enemyShot)",
                                   "enemyShot.TriggerEnter(shield)"));
}

}  // namespace
