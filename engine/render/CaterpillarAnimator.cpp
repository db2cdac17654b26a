/*
 * Advances a wrapped offset every frame and writes it to the shared material of a renderer that is
 * looked up on first need and then kept.
 */
#include "engine/render/CaterpillarAnimator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

void CaterpillarAnimator::SetSpeed(float speed) {
  _speed = std::isnan(speed) ? 0.0f : speed;
}

void CaterpillarAnimator::Update() {
  if (_speed == 0) return;
  _offset = Mathf::Repeat(_offset + _speed * _scrollFactor * Time::DeltaTime(), 1.0f);
  // A wrapped value can round up to 1, as 1 - 1e-9 does in float; this keeps the range half-open.
  if (_offset >= 1.0f) _offset = 0;
  Renderer* renderer = TrackRenderer();
  if (!renderer) return;
  if (MaterialPtr material = renderer->GetSharedMaterial())
    material->SetTextureOffset(kTextureProperty, {0, _offset});
}

Renderer* CaterpillarAnimator::TrackRenderer() {
  if (!_track) _track = GetComponent<Renderer>();
  return _track.Get();
}

}  // namespace engine
