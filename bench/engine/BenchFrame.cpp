// One idle frame of a match-sized world: a few hundred objects with components, routines and delayed calls
// waiting, a running tween, a canvas with widgets, physics bodies resting and overlapping, renderers and
// sounds. Besides the time it reports the heap allocations per frame, which should be none once the world
// has settled.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/engine/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CaterpillarAnimator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiEventSystem.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Vector3;

// Bullet allocates through its own hooks, not through operator new: count those too.
uint64_t g_bulletAllocations = 0;
// Must stay paired with BulletFree: blocks come from malloc and go back through free, past the
// replaced operator new, so the two counters never count the same block twice.
void* CountedBulletAlloc(size_t size) {
  ++g_bulletAllocations;
  return std::malloc(size);
}
void BulletFree(void* block) {
  std::free(block);
}

uint64_t Allocations() {
  return AllocationCounter::Count() + g_bulletAllocations;
}

// What a game component does every frame without allocating: reads the clock and its transform.
class Idler : public engine::Component {
 public:
  float sum = 0;

  // Each wait style gets a routine of its own: a timer here, then the next frame, the next physics
  // step and a polled condition. None of them ever returns, so the number of waiting routines
  // stays the same from frame to frame.
  Routine Blink() {
    for (;;) {
      co_await engine::WaitForSeconds(0.25f);
      sum += 1;
    }
  }
  Routine EveryFrame() {
    for (;;) co_await engine::NextFrame();
  }
  Routine EveryStep() {
    for (;;) co_await engine::WaitForPhysicsStep();
  }
  Routine UntilFar() {
    // Stays false for the whole run, so the condition is polled again and again: adding 1 to a
    // float stops having an effect at 16777216, far below 1e9.
    for (;;) co_await engine::WaitUntil([this] { return sum > 1e9f; });
  }

 protected:
  void Awake() override {
    // The method calls Invoke on itself again, so once BuildObjects has started it there is always
    // one delayed call waiting. The name must match the one passed to Invoke.
    RegisterMethod("RefreshRemainingTimeLabel", [this] {
      sum += 1;
      Invoke("RefreshRemainingTimeLabel", 0.5f);
    });
  }
  // The tiny factors keep these per-frame sums small, and storing the result gives each callback a
  // real read and write to do.
  void Update() override { sum += GetTransform().Position().x * 1e-6f; }
  void LateUpdate() override { sum -= engine::Time::DeltaTime() * 1e-6f; }
  void FixedUpdate() override { sum += engine::Time::DeltaTime() * 1e-6f; }
};

class IdleMatch {
 public:
  static constexpr int kObjects = 300;
  static constexpr int kResting = 20;

  IdleMatch() {
    // _world is a member and so already exists when this body runs. Physics is attached before any
    // object with a collider or a body is built.
    engine::PhysicsWorld::Attach(_world);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    BuildObjects();
    BuildPhysics();
    BuildUi();
    // Let bodies settle and every buffer reach its size.
    for (int i = 0; i < 600; ++i) _world.RunFrame();
  }

  void Frame() { _world.RunFrame(); }

 private:
  void BuildObjects() {
    engine::MaterialPtr track = engine::Material::Create(nullptr, "Track");
    engine::AudioClipPtr engineSound = engine::AudioClip::Create("Sounds/Engine", 2.0f);
    // The different divisors spread the features unevenly over the objects, so many carry none and
    // a few carry several. Object 0 gets all of them; of the 300, 100 blink, 43 wait for each
    // frame and 12 have a renderer and a sound.
    for (int i = 0; i < kObjects; ++i) {
      GameObject* object = GameObject::Create("Prop" + std::to_string(i));
      // Lays the objects out in rows of 20: object 47 stands at x 7, z 2.
      object->GetTransform().SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
      auto* idler = object->AddComponent<Idler>();
      if (i % 10 == 0) object->AddComponent<Idler>()->SetEnabled(false);  // never started
      if (i % 3 == 0) idler->StartCoroutine(idler->Blink(), "Blink");
      if (i % 7 == 0) idler->StartCoroutine(idler->EveryFrame());
      if (i % 11 == 0) idler->StartCoroutine(idler->EveryStep());
      if (i % 13 == 0) idler->StartCoroutine(idler->UntilFar());
      if (i % 17 == 0) idler->Invoke("RefreshRemainingTimeLabel", 0.5f);
      if (i % 25 == 0) {
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(track);
        object->AddComponent<engine::CaterpillarAnimator>()->SetSpeed(2);
        auto* sound = object->AddComponent<engine::AudioSource>();
        sound->SetClip(engineSound);
        sound->SetLoop(true);
        sound->Play();
      }
      if (i % 50 == 0) {
        // The huge duration keeps these six tweens running through the settling frames and the
        // timed loop, so their per-frame cost never drops out.
        engine::Tweens::Current().MoveLocalPosition(object->GetTransform(), {0, 1000, 0}, 1e6f);
      }
    }
    GameObject* sleeper = GameObject::Create("Sleeper");
    sleeper->AddComponent<Idler>();
    // An inactive object with a component, so the frame also has something to pass over.
    sleeper->SetActive(false);
  }

  void BuildPhysics() {
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(engine::Layers::Ground);
    // With a height of 1 and its centre at -0.5, the floor's top lies at y 0, so crates placed at
    // 0.5 start out resting on it and have little settling to do.
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
    for (int i = 0; i < kResting; ++i) {
      GameObject* crate = GameObject::Create("Crate");
      crate->GetTransform().SetPosition({static_cast<float>(i * 2), 0.5f, -5});
      crate->AddComponent<engine::BoxCollider>();
      crate->AddComponent<engine::Rigidbody>();
      crate->AddComponent<Idler>();
      // A pick-up zone around each crate: it overlaps it every step.
      GameObject* zone = GameObject::Create("Zone");
      zone->GetTransform().SetPosition({static_cast<float>(i * 2), 0.5f, -5});
      auto* sphere = zone->AddComponent<engine::SphereCollider>();
      // Zones stand 2 apart and reach 0.8 to each side, so neighbouring zones do not touch and
      // each overlaps its own crate.
      sphere->SetRadius(0.8f);
      sphere->SetTrigger(true);
    }
    for (int i = 0; i < 8; ++i) {
      GameObject* tank = GameObject::Create("Tank");
      tank->SetLayer(i % 2 ? engine::Layers::MyTeamPlayer : engine::Layers::EnemyTeamPlayer);
      // The tanks stand at z 10, well away from the crates at z -5, and 4 apart with a width of
      // 1.2, so they touch neither the crates nor each other.
      tank->GetTransform().SetPosition({static_cast<float>(i * 4), 0.6f, 10});
      tank->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 1, 1.6f});
      // Kinematic bodies are not moved by gravity or contacts, so the tanks stay at their starting
      // height.
      tank->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    }
  }

  void BuildUi() {
    engine::UiEventSystem::Instance();
    engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("BattleCanvas");
    GameObject* root = &canvas->GetGameObject();
    for (int i = 0; i < 20; ++i) {
      engine::UiBuilder::Create<engine::Image>("Gauge" + std::to_string(i), root, {i * 40.0f, 0});
      engine::UiBuilder::Create<engine::Text>("Label" + std::to_string(i), root, {i * 40.0f, 60})
          ->SetText("Remaining time 02:59");
    }
    engine::UiBuilder::Create<engine::Button>("MenuButton", root, {600, 300});
  }

  engine::World _world{engine::RunMode::Simulated};
};

void BM_IdleFrame(benchmark::State& state) {
  // Installed before the world is built, so Bullet's blocks for it are both taken and released
  // through this pair, and its allocations are counted from the start.
  btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
  IdleMatch match;
  // Taken after the constructor, which has already run the settling frames, so neither building
  // nor settling enters the figure.
  uint64_t before = Allocations();
  for (auto _ : state) match.Frame();
  state.counters["allocations per frame"] =
      benchmark::Counter(static_cast<double>(Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
