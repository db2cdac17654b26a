/*
 * Derives the alpha from the start time on each read; a duration of 0 means no fade, with the
 * value resting at _to.
 */
#include "engine/ui/AlphaFade.h"

#include <cmath>

#include "engine/core/FrameTime.h"
#include "engine/math/Mathf.h"

namespace engine {

double AlphaFade::Now(const FrameTime& time) const {
  return _unscaled ? time.UnscaledTime() : time.ScaledTime();
}

float AlphaFade::Value(const FrameTime& time) const {
  if (_duration <= 0) return _to;
  float t = static_cast<float>((Now(time) - _startedAt) / _duration);
  return Mathf::Lerp(_from, _to, t);
}

bool AlphaFade::IsRunning(const FrameTime& time) const {
  return _duration > 0 && Now(time) - _startedAt < _duration;
}

void AlphaFade::Start(float target, float duration, bool ignoreTimeScale, const FrameTime& time) {
  // Read first, because the assignments below replace the fields and clock choice it depends on.
  float from = Value(time);
  if (std::isnan(target)) target = 0;
  target = Mathf::Clamp01(target);
  // Negated so that a NaN duration also sets the target at once.
  if (!(duration > 0)) {
    Set(target);
    return;
  }
  _from = from;
  _to = target;
  _duration = duration;
  _unscaled = ignoreTimeScale;
  _startedAt = Now(time);
}

void AlphaFade::Set(float value) {
  _from = _to = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
  _duration = 0;
}

}  // namespace engine
