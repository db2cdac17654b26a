/*
 * Turns curve names into Ease values and computes a curve's progress at a time t, keeping no
 * state. Evaluate settles both ends first, then picks a formula. The in-out curves other than
 * InOutSine are built by InOut from an in-curve, and the bounce curves all rest on OutBounce.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sets the overshoot of the back curves: InBack dips to about -0.1 near t = 0.42, and OutBack
// peaks at about 1.1 near t = 0.58.
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1. The first reaches 1 at t = 1/d; each later arc sinks to its floor
// at centre/d and climbs back, so at t = 2/d the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  auto arc = [&](float centre, float floor) {
    float u = t - centre / d;
    return n * u * u + floor;
  };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(1.5f, 0.75f);
  if (t < 2.5f / d) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

template <class In>
float InOut(float t, In in) {
  return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float Power(float t, int n) {
  return std::pow(t, static_cast<float>(n));
}

std::string Lower(std::string_view text) {
  std::string out;
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF.
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Keys must be lower case and without "ease", because EaseFromName reduces its input to that form
// before comparing.
constexpr std::array<std::pair<std::string_view, Ease>, 24> kNames = {{
    {"linear", Ease::Linear},           {"inquad", Ease::InQuad},       {"outquad", Ease::OutQuad},
    {"inoutquad", Ease::InOutQuad},     {"incubic", Ease::InCubic},     {"outcubic", Ease::OutCubic},
    {"inoutcubic", Ease::InOutCubic},   {"inquart", Ease::InQuart},     {"outquart", Ease::OutQuart},
    {"inoutquart", Ease::InOutQuart},   {"insine", Ease::InSine},       {"outsine", Ease::OutSine},
    {"inoutsine", Ease::InOutSine},     {"inexpo", Ease::InExpo},       {"outexpo", Ease::OutExpo},
    {"inoutexpo", Ease::InOutExpo},     {"inback", Ease::InBack},       {"outback", Ease::OutBack},
    {"inoutback", Ease::InOutBack},     {"inbounce", Ease::InBounce},   {"outbounce", Ease::OutBounce},
    {"inoutbounce", Ease::InOutBounce}, {"inelastic", Ease::InElastic}, {"outelastic", Ease::OutElastic},
}};

}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
  std::string key = Lower(name);
  if (key.rfind("ease", 0) == 0) key = key.substr(4);
  for (auto& [text, ease] : kNames) {
    if (text == key) return ease;
  }
  return std::nullopt;
}

float Evaluate(Ease ease, float t) {
  // Pins the ends exactly, since some formulas miss them: InExpo at 0 would give 2^-10, about
  // 0.001.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic:
      return Power(t, 3);
    case Ease::OutCubic:
      return 1 - Power(1 - t, 3);
    case Ease::InOutCubic:
      return InOut(t, [](float x) { return Power(x, 3); });
    case Ease::InQuart:
      return Power(t, 4);
    case Ease::OutQuart:
      return 1 - Power(1 - t, 4);
    case Ease::InOutQuart:
      return InOut(t, [](float x) { return Power(x, 4); });
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo:
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return InOut(t, [](float x) { return std::pow(2.0f, 10 * x - 10); });
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return x * x * ((kBack + 1) * x - kBack); });
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    case Ease::InElastic:
      // The sine repeats every 0.3 of t while the power of two grows, so the value swings around 0
      // ever wider before it reaches 1.
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
  }
  return t;
}

}  // namespace engine
