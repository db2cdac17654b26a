/*
 * Tracks playback without a frame step: Play records a start time, and IsPlaying compares it with
 * the clock whenever it is asked. The playing flag alone is therefore not the answer, as it stays
 * set after a one-shot effect has run out.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace engine {
namespace {
float NonNegative(float v) {
  return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}
}  // namespace

void ParticleSystem::SetDuration(float seconds) {
  _settings.duration = NonNegative(seconds);
}

void ParticleSystem::SetStartLifetime(float seconds) {
  _settings.startLifetime = NonNegative(seconds);
}

void ParticleSystem::SetEmissionRateOverTime(float rate) {
  _settings.rateOverTime = NonNegative(rate);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
    // A running system keeps its start time and count. One that has run out reads as not playing
    // here, so it can start again.
    if (system.IsPlaying()) return;
    system._playing = true;
    system._startedAt = system.Now();
    ++system._playCount;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system._playing = false; });
}

void ParticleSystem::Emit(int count) {
  if (count > 0) _emitted += count;
}

bool ParticleSystem::IsPlaying() const {
  if (!_playing) return false;
  if (_settings.loop) return true;
  // With looping off and the default settings this holds for 5 + 5 = 10 seconds after the start.
  return Now() - _startedAt < static_cast<double>(_settings.duration) + _settings.startLifetime;
}

void ParticleSystem::OnEnable() {
  // Starts this system alone; child systems follow their own playOnAwake setting.
  if (_settings.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  _playing = false;
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  // Relies on the returned list containing this object's own system, as fn isn't called for it
  // separately.
  for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*system);
}

double ParticleSystem::Now() const {
  return GetWorld().GetTime().ScaledTime();
}

}  // namespace engine
