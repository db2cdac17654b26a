#include "engine/render/LightningBolt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"

namespace engine {

// The first shape waits for the frame step, when the line renderer and end object are in place.
void LightningBolt::OnEnable() {
  _shapeDue = true;
}

void LightningBolt::Update() {
  _sinceShape += Time::DeltaTime();
  if (!_shapeDue && _sinceShape < _settings.interval) return;
  _shapeDue = false;
  _sinceShape = 0;
  DrawShape();
}

void LightningBolt::DrawShape() {
  auto* line = GetComponent<LineRenderer>();
  if (!line) {
    if (!_warnedNoLine)
      Log::Warning("render", "lightning bolt without a line renderer on " + GetGameObject().GetName());
    _warnedNoLine = true;
    return;
  }
  Vector3 from = _start ? _start->GetTransform().Position() : GetTransform().Position();
  Vector3 to = _end ? _end->GetTransform().Position() : _endPosition;
  Vector3 along = to - from;
  Vector3 side = Vector3::Cross(along, Vector3::Up()).Normalized();
  if (side == Vector3::Zero()) side = Vector3::Right();
  Vector3 lift = Vector3::Cross(side, along).Normalized();
  float reach = along.Magnitude() * _settings.chaosFactor;

  int segments = std::max(1, _settings.segments);
  line->SetUseWorldSpace(true);
  // In place: the line keeps its room from shape to shape.
  line->SetPositionCount(static_cast<size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segments);
    // Ends stay pinned; the middle strays furthest.
    float taper = std::sin(t * Mathf::kPi) * reach;
    Vector3 point = from + along * t + side * (NextSigned() * taper) + lift * (NextSigned() * taper);
    line->SetPosition(static_cast<size_t>(i), i == 0 ? from : i == segments ? to : point);
  }
  ++_shapes;
}

float LightningBolt::NextSigned() {
  // xorshift32: small, and the same on every platform.
  uint32_t x = _state.value_or(_settings.seed == 0 ? 1u : _settings.seed);
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  _state = x;
  return static_cast<float>(x) / 2147483647.5f - 1.0f;
}

}  // namespace engine
