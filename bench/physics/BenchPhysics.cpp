// One physics step and ray casts in an arena like a match: 8 tanks (dynamic bodies with child colliders
// and an attack-fan trigger) driven by teleports, 300 static colliders and 60 triggers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Outline of a flat fan: the apex at the origin, then rim points every 5 degrees, beginning half
// the angle to one side. For 60 degrees and range 6 the loop runs 13 times, from -30 to +30, which
// gives 14 points. The division is whole, so an angle that is no multiple of 5 ends short of its
// far edge.
std::vector<Vector3> FanPoints(int angle, float range) {
  std::vector<Vector3> points = {Vector3::Zero()};
  Vector3 edge = Quaternion::Euler(0, -angle / 2.0f, 0) * Vector3(0, 0, range);
  for (int i = 0; i <= angle / 5; ++i) points.push_back(Quaternion::Euler(0, 5.0f * i, 0) * edge);
  return points;
}

class Arena {
 public:
  static constexpr int kTanks = 8;
  static constexpr int kStatics = 300;
  static constexpr int kTriggers = 60;
  static constexpr float kHalfSize = 28;

  // With armed fans every tank's attack-area trigger is on (the game arms it only around a shot).
  explicit Arena(bool fansArmed) : _fansArmed(fansArmed), _physics(engine::PhysicsWorld::Attach(_world)) {
    // The fixed seed gives the armed and unarmed arenas the same layout, so their timings differ
    // by the fans and not by the placement.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spot(-kHalfSize, kHalfSize);
    std::uniform_real_distribution<float> extent(0.5f, 3);
    Static("floor", {0, -0.5f, 0}, {2 * kHalfSize, 1, 2 * kHalfSize}, false, engine::Layers::Ground);
    // Starts at 1 because the floor already counts as one of the kStatics colliders, leaving 299
    // walls.
    for (int i = 1; i < kStatics; ++i) {
      Static("wall", {spot(random), 0.75f, spot(random)}, {extent(random), 1.5f, extent(random)}, false, 0);
    }
    for (int i = 0; i < kTriggers; ++i) {
      Static("bush", {spot(random), 0.5f, spot(random)}, {extent(random), 1, extent(random)}, true, 0);
    }
    for (int i = 0; i < kTanks; ++i) _tanks.push_back(Tank({spot(random), 0.6f, spot(random)}, i % 2 == 0));
  }

  // Drives every tank a frame's worth along its heading, as the tank motor does, then steps.
  void Step() {
    for (engine::Rigidbody* tank : _tanks) {
      Vector3 next = tank->Position() + tank->GetTransform().Forward() * (5.0f / 60);
      // A tank about to leave the arena turns round and stays put for this step; it moves back
      // inward from the next one. The check comes before the move, so a teleport never puts a tank
      // outside.
      if (std::abs(next.x) > kHalfSize || std::abs(next.z) > kHalfSize) {
        tank->GetTransform().Rotate({0, 180, 0});
      } else {
        tank->SetPosition(next);
      }
      // Movement comes from the teleports alone, so any speed left by contacts in the previous
      // step is cleared before simulating.
      tank->SetVelocity(Vector3::Zero());
      tank->SetAngularVelocity(Vector3::Zero());
    }
    _physics.Simulate(engine::FrameTime::kPhysicsStep);
  }

  engine::PhysicsWorld& Physics() { return _physics; }

 private:
  void Static(const char* name, const Vector3& position, const Vector3& size, bool trigger, int layer) {
    GameObject* object = _world.CreateGameObject(name);
    object->GetTransform().SetPosition(position);
    object->SetLayer(layer);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
  }

  // Builds one tank as three objects: the hull with the box and the only Rigidbody, and a turret
  // and an attack area parented to it, whose colliders have no body of their own. Returns the
  // hull's body, which Step drives.
  engine::Rigidbody* Tank(const Vector3& position, bool mine) {
    GameObject* tank = _world.CreateGameObject("tank");
    tank->GetTransform().SetPosition(position);
    // Derives the heading from the position instead of another random draw: x = 10 gives 130
    // degrees, so the tanks set off in different directions.
    tank->GetTransform().SetEulerAngles({0, position.x * 13, 0});
    tank->SetLayer(mine ? engine::Layers::MyTeamPlayer : engine::Layers::EnemyTeamPlayer);
    tank->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 1, 1.6f});
    auto* body = tank->AddComponent<engine::Rigidbody>();
    // Contacts can still push a tank sideways but not tip, turn or lift it, so its heading changes
    // only through the half turn in Step.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation |
                         engine::RigidbodyConstraints::FreezePositionY);
    GameObject* turret = _world.CreateGameObject("turret");
    turret->GetTransform().SetParent(&tank->GetTransform(), false);
    turret->GetTransform().SetLocalPosition({0, 0.7f, 0});
    turret->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    GameObject* area = _world.CreateGameObject("area");
    area->GetTransform().SetParent(&tank->GetTransform(), false);
    auto* fan = area->AddComponent<engine::MeshCollider>();
    fan->SetTrigger(true);
    fan->SetPoints(FanPoints(60, 6));
    // The fan is built in both modes and only switched on or off here, so the two arenas hold the
    // same objects.
    fan->SetEnabled(_fansArmed);
    return body;
  }

  bool _fansArmed;
  engine::World _world;
  // Must stay declared after _world: members are initialised in this order, and Attach needs a
  // constructed world.
  engine::PhysicsWorld& _physics;
  std::vector<engine::Rigidbody*> _tanks;
};

void BM_PhysicsStep(benchmark::State& state) {
  Arena arena(state.range(0) != 0);
  // Untimed steps let the randomly placed, possibly overlapping bodies settle before measuring.
  for (int i = 0; i < 10; ++i) arena.Step();
  for (auto _ : state) arena.Step();
}
BENCHMARK(BM_PhysicsStep)->ArgName("fansArmed")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TenThousandRaycasts(benchmark::State& state) {
  Arena arena(true);
  for (int i = 0; i < 10; ++i) arena.Step();
  std::mt19937 random(11);
  std::uniform_real_distribution<float> spot(-Arena::kHalfSize, Arena::kHalfSize);
  std::uniform_real_distribution<float> turn(0, 360);
  struct Ray {
    Vector3 origin, direction;
  };
  // Rays are drawn before the timed loop, so random numbers and trigonometry stay out of the
  // measurement. The arena is not stepped inside the loop either, so each iteration repeats the
  // same casts against the same scene.
  std::vector<Ray> rays;
  for (int i = 0; i < 10000; ++i) {
    rays.push_back(
        {{spot(random), 0.8f, spot(random)}, Quaternion::Euler(0, turn(random), 0) * Vector3::Forward()});
  }
  int64_t hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : rays) {
      hits += arena.Physics()
                  .Raycast(ray.origin, ray.direction, 20, engine::Layers::kDefaultRaycastMask)
                  .has_value();
    }
  }
  // Average fraction of rays that hit something, from 0 to 1: 4000 hits per pass over the 10000
  // rays reads 0.4. Adding up the hits also keeps the casts' results in use.
  state.counters["hit share"] = static_cast<double>(hits) / (10000.0 * state.iterations());
}
BENCHMARK(BM_TenThousandRaycasts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
