/*
 * Checks that a simulation with a fixed seed repeats exactly, and that the random helpers stay
 * within their ranges. RunTrace builds a new world, seeds the shared generator and lets several
 * wanderers fold positions, object counts and time into one hash. Since they share both the
 * generator and the hash, a change in update order or in the number of draws changes the result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/testkit/core/SimulatedWorld.h"

using engine::GameObject;
using engine::Random;

namespace {

// Wanders by random steps, spawns and destroys objects, and hashes what happens.
class Wanderer : public engine::Component {
 public:
  // The hash is a local of RunTrace that goes before the world does, so write to it from Update
  // and not from teardown callbacks.
  explicit Wanderer(uint64_t& hash) : _hash(hash) {}
  void Update() override {
    auto step = Random::InsideUnitCircle();
    GetTransform().Translate({step.x, 0, step.y}, engine::Space::World);
    if (Random::Range(0, 10) == 0) engine::Destroy(GameObject::Create("Spark"), Random::Range(0.0f, 0.5f));
    Mix(GetTransform().Position().x);
    Mix(GetTransform().Position().z);
    Mix(static_cast<float>(GetWorld().Objects().size()));
    Mix(engine::Time::Elapsed());
  }

 private:
  void Mix(float value) {
    uint32_t bits;
    // Hashes the exact bits, so even the smallest rounding difference shows.
    std::memcpy(&bits, &value, sizeof bits);
    _hash = (_hash ^ bits) * 1099511628211ull;
  }
  uint64_t& _hash;
};

uint64_t RunTrace(uint32_t seed) {
  testkit::SimulatedWorld sim;
  Random::InitState(seed);
  uint64_t hash = 14695981039346656037ull;
  for (int i = 0; i < 4; ++i) GameObject::Create("W")->AddComponent<Wanderer>(hash);
  // 300 frames are 5 s, long enough for sparks with delays up to 0.5 s to come and go.
  sim.Step(300);
  return hash;
}

TEST(DeterminismTest, OneSeedGivesTheSameTraceTwice) {
  EXPECT_EQ(RunTrace(42), RunTrace(42));
  EXPECT_NE(RunTrace(42), RunTrace(43));
}

TEST(DeterminismTest, RandomRanges) {
  Random::InitState(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    // The upper end is exclusive for integers, so this draws -2 to 2. Over 20000 draws, missing
    // either end is practically impossible.
    int n = Random::Range(-2, 3);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 3);
    sawLow |= n == -2;
    sawHigh |= n == 2;
    float f = Random::Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty or reversed range gives its lower argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

}  // namespace
