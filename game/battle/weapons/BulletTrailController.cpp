/*
 * PlayEffect resets the counters and shows the renderer; FixedUpdate then walks through delay,
 * stretch and reset until _isPlaying falls.
 */
#include "game/battle/weapons/BulletTrailController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

void BulletTrailController::SetRenderer(engine::Renderer* renderer) {
  _renderer = renderer;
}

void BulletTrailController::Start() {
  // Kept because the end of a run sets the scale to one, which would otherwise lose the thickness.
  _width = GetTransform().LocalScale().x;
}

void BulletTrailController::PlayEffect(float distance, float delay) {
  _delay = delay;
  _currentDelay = 0;
  _targetScale = distance * _scalePerUnit;
  _isPlaying = true;
  _duration = 0;
  if (engine::Renderer* renderer = _renderer.Get()) renderer->SetEnabled(true);
}

void BulletTrailController::FixedUpdate() {
  if (!_isPlaying) return;
  const float step = engine::Time::FixedDeltaTime();
  if (_currentDelay < _delay) {
    _currentDelay += step;
    return;
  }
  engine::Transform& transform = GetTransform();
  if (_duration <= _stretchSeconds) {
    _duration += step;
    // With 0.02 s steps and distance 10 the target is 88: the first step gives about 58.7, the
    // second is capped at 88, the third ends the run.
    transform.SetLocalScale(
        {_width, _width, std::min(_targetScale * _duration / _stretchSeconds, _targetScale)});
    return;
  }
  if (engine::Renderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
  transform.SetLocalScale(engine::Vector3::One());
  _isPlaying = false;
}
