/*
 * Models playback as bookkeeping over the world's scaled clock. Nothing advances per frame; Settle
 * charges the time since the last call to the main clip and the one-shots. Play, Pause, UnPause
 * and the clip and pitch setters settle first, so that time counts under the old state.
 * GetAudibleVolume combines the settled state with the listener's settings and the distance.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
// Replaces NaN and both infinities before the clamp, so an infinite volume becomes 0, not 1.
float Finite(float value, float fallback) {
  return std::isfinite(value) ? value : fallback;
}
}  // namespace

void AudioSource::SetClip(AudioClipPtr clip) {
  // Position and playing state carry over: 3 s into the old clip is 3 s into the new one.
  Settle();
  _clip = std::move(clip);
}

bool AudioSource::CanPlay(const char* what) const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning("audio",
               std::string("can not ") + what + " a disabled audio source on " + GetGameObject().GetName());
  return false;
}

void AudioSource::Play() {
  Settle();
  if (!CanPlay("play") || !_clip) return;
  _playing = true;
  _paused = false;
  _position = 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  Settle();
  if (!CanPlay("play a one-shot on") || !clip) return;
  _oneShots.push_back({clip, clip->GetLength(), Mathf::Clamp01(Finite(volumeScale, 0))});
}

void AudioSource::Stop() {
  _playing = false;
  _paused = false;
  _position = 0;
  _oneShots.clear();
}

void AudioSource::Pause() {
  Settle();
  // Holds the main clip only; one-shots run on.
  if (_playing) _paused = true;
}

void AudioSource::UnPause() {
  Settle();
  _paused = false;
}

bool AudioSource::IsPlaying() const {
  Settle();
  return (_playing && !_paused) || !_oneShots.empty();
}

float AudioSource::GetTime() const {
  Settle();
  return _position;
}

int AudioSource::OneShotCount() const {
  Settle();
  return static_cast<int>(_oneShots.size());
}

void AudioSource::SetVolume(float volume) {
  _volume = Mathf::Clamp01(Finite(volume, 0));
}

void AudioSource::SetPitch(float pitch) {
  Settle();
  _pitch = Mathf::Clamp(Finite(pitch, 1), -3.0f, 3.0f);
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
  Settle();
  _ignoreListenerPause = ignore;
}

void AudioSource::SetSpatialBlend(float blend) {
  _spatialBlend = Mathf::Clamp01(Finite(blend, 0));
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
  // A non-finite argument keeps the old value, and the minimum is set first because it bounds the
  // maximum: (10, 4) is stored as 10 and 10.
  _minDistance = std::max(0.0f, Finite(minDistance, _minDistance));
  _maxDistance = std::max(_minDistance, Finite(maxDistance, _maxDistance));
}

void AudioSource::SetDopplerLevel(float level) {
  _doppler = Mathf::Clamp(Finite(level, 1), 0.0f, 5.0f);
}

bool AudioSource::IsHeld() const {
  return AudioListener::IsPaused() && !_ignoreListenerPause;
}

void AudioSource::Settle() const {
  double now = GetWorld().GetTime().ScaledTime();
  // Inside a physics step the clock reads the physics time, which may trail the frame's.
  if (now <= _settledAt) return;
  // Only the size of the pitch matters: 0.5 s at pitch -2 advances the clip by 1 s.
  float elapsed = static_cast<float>(now - _settledAt) * std::fabs(_pitch);
  // The mark moves even while the source is held, so held time is dropped instead of being charged
  // on resume.
  _settledAt = now;
  if (IsHeld() || elapsed <= 0) return;
  if (_playing && !_paused && _clip) {
    _position += elapsed;
    float length = _clip->GetLength();
    if (_loop && length > 0) {
      // The remainder keeps the overshoot: 7.5 s into a 3 s loop is 1.5 s. A looping clip of
      // length 0 takes the branch below and ends.
      _position = std::fmod(_position, length);
    } else if (_position >= length) {
      _playing = false;
      _position = 0;
    }
  }
  for (OneShot& shot : _oneShots) shot.remaining -= elapsed;
  std::erase_if(_oneShots, [](const OneShot& shot) { return shot.remaining <= 0; });
}

float AudioSource::DistanceFalloff() const {
  AudioListener* listener = AudioListener::Active();
  if (!listener || _spatialBlend <= 0) return 1.0f;
  float distance = Vector3::Distance(listener->GetTransform().Position(), GetTransform().Position());
  float falloff = 1.0f;
  if (distance > _minDistance) {
    if (_rolloff == AudioRolloffMode::Linear) {
      float span = _maxDistance - _minDistance;
      // With distances 1 and 5, a listener 2 away gets 1 - 1/4 = 0.75. Equal distances give
      // silence just past the minimum.
      falloff = span > 0 ? Mathf::Clamp01(1.0f - (distance - _minDistance) / span) : 0.0f;
    } else {
      // With a minimum of 1, a distance of 4 gives 0.25; beyond the maximum the level stays
      // constant.
      falloff = _minDistance / std::min(distance, _maxDistance);
    }
  }
  return Mathf::LerpUnclamped(1.0f, falloff, _spatialBlend);
}

float AudioSource::GetAudibleVolume() const {
  // IsPlaying comes first because it settles, which brings the fields read below up to date.
  if (!IsPlaying() || _mute || IsHeld()) return 0.0f;
  float level = _volume;
  // One-shot scales count only when the main clip is not sounding, and then the loudest stands for
  // all: 0.3 and 0.8 give 0.8.
  if (!_oneShots.empty() && !(_playing && !_paused)) {
    float loudest = 0;
    for (const OneShot& shot : _oneShots) loudest = std::max(loudest, shot.volumeScale);
    level *= loudest;
  }
  if (!_ignoreListenerVolume) level *= AudioListener::GetVolume();
  return level * DistanceFalloff();
}

void AudioSource::OnEnable() {
  // Restarts the mark so that time spent disabled is not charged.
  _settledAt = GetWorld().GetTime().ScaledTime();
  if (_playOnAwake && _clip) Play();
}

}  // namespace engine
