/*
 * Produces pseudo-random numbers from a four-word state kept per world. A seed is expanded into
 * that state, Next advances it, and the public functions shape its 32-bit results into ranges and
 * points. Adding or removing one draw shifts the results that follow it in that world.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/WorldLocal.h"

namespace engine {
namespace {

struct State {
  uint32_t s[4];
};

// Advances x through the reference, so the four calls in Seeded start from different values.
uint32_t SplitMix(uint32_t& x) {
  uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

State Seeded(uint32_t seed) {
  State state;
  for (auto& word : state.s) word = SplitMix(seed);
  return state;
}

// Each world draws its own sequence, whatever the other worlds of the process draw.
State& Generator() {
  static WorldLocal<State> state = Seeded(0x5EED);
  return state;
}

// k must be 1 to 31; with 0 the right shift would be by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::InitState(uint32_t seed) {
  Generator() = Seeded(seed);
}

uint32_t Random::Next() {
  uint32_t* s = Generator().s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  // Saved now, because s[1] changes before t is used.
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits, since the difference of two ints can overflow int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  // With a span of 10, 2^32 % 10 is 6, so limit is 4294967290 and the top six draws are retried.
  uint64_t draw;
  do {
    draw = Next();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Value() {
  // The shift leaves 24 bits, which a float holds exactly. Dividing by the largest such value lets
  // the result reach 1.
  constexpr uint32_t kMax = (1u << 24) - 1;
  return static_cast<float>(Next() >> 8) / static_cast<float>(kMax);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

// Draws from the enclosing square until a point falls inside the circle, so the number of draws
// used varies.
Vector2 Random::InsideUnitCircle() {
  Vector2 p;
  do {
    p = {Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
  } while (p.SqrMagnitude() > 1.0f);
  return p;
}

Vector3 Random::InsideUnitSphere() {
  Vector3 p;
  do {
    p = {Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
  } while (p.SqrMagnitude() > 1.0f);
  return p;
}

}  // namespace engine
