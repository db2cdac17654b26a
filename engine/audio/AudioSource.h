#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

// A sound source, non-positional (2D, spatial blend 0) or positional (3D, spatial blend 1).
// Headless: it keeps what it was told and plays in scaled time, a clip lasting its length
// divided by the pitch (a pitch of 0 holds it). A clip that does not loop stops playing at its
// end. One-shots overlap the main clip and each other. The global listener pause holds every
// source except those that ignore it; disabling a source stops it.
class AudioSource : public Component {
 public:
  const AudioClipPtr& GetClip() const { return _clip; }
  void SetClip(AudioClipPtr clip);

  // Starts the clip from its beginning. A source that is not enabled on an active object, or has
  // no clip, plays nothing (the former with a warning).
  void Play();
  // Plays a clip once over whatever the source plays, at volume x volumeScale.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // The main clip or a one-shot is sounding (a listener pause does not end it).
  bool IsPlaying() const;
  // Seconds into the main clip.
  float GetTime() const;
  int OneShotCount() const;

  float GetVolume() const { return _volume; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float GetPitch() const { return _pitch; }
  void SetPitch(float pitch);  // clamped to [-3, 3]
  bool IsLoop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool IsMute() const { return _mute; }
  void SetMute(bool mute) { _mute = mute; }
  bool GetPlayOnAwake() const { return _playOnAwake; }
  // Plays the clip whenever the source becomes enabled and active.
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  bool GetIgnoreListenerVolume() const { return _ignoreListenerVolume; }
  void SetIgnoreListenerVolume(bool ignore) { _ignoreListenerVolume = ignore; }
  bool GetIgnoreListenerPause() const { return _ignoreListenerPause; }
  void SetIgnoreListenerPause(bool ignore);

  // 0 non-positional, 1 positional.
  float GetSpatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);
  float GetMinDistance() const { return _minDistance; }
  float GetMaxDistance() const { return _maxDistance; }
  // World units; kept with 0 <= min <= max.
  void SetDistances(float minDistance, float maxDistance);
  AudioRolloffMode GetRolloffMode() const { return _rolloff; }
  void SetRolloffMode(AudioRolloffMode mode) { _rolloff = mode; }
  float GetDopplerLevel() const { return _doppler; }
  void SetDopplerLevel(float level);

  // The level a listener hears: 0 when silent (not playing, muted, held by the listener pause),
  // else volume x listener volume (unless ignored) x distance fall-off (positional sources,
  // from the active AudioListener when there is one).
  float GetAudibleVolume() const;

  // Brings the playback position up to the world's clock. Every read does it; the listener
  // calls it before a pause change so the held time is counted right.
  void Settle() const;

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  struct OneShot {
    AudioClipPtr clip;
    float remaining;  // seconds of clip at pitch 1
    float volumeScale;
  };
  bool IsHeld() const;
  float DistanceFalloff() const;
  bool CanPlay(const char* what) const;

  AudioClipPtr _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = true;
  bool _ignoreListenerVolume = false;
  bool _ignoreListenerPause = false;
  float _spatialBlend = 0.0f;
  float _minDistance = 1.0f;
  float _maxDistance = 500.0f;
  AudioRolloffMode _rolloff = AudioRolloffMode::Logarithmic;
  float _doppler = 1.0f;

  // Playback state, brought up to the clock lazily by Settle.
  mutable bool _playing = false;
  bool _paused = false;
  mutable float _position = 0;
  mutable double _settledAt = 0;
  mutable std::vector<OneShot> _oneShots;
};

}  // namespace engine
