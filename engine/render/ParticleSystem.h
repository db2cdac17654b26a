#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

// A particle effect. Headless: it keeps whether it plays and what it was asked to emit.
// A system that does not loop stops playing once its duration and the lifetime of its last
// particles have passed in scaled time.
class ParticleSystem : public Component {
 public:
  struct Settings {
    float duration = 5.0f;  // seconds of emission per cycle
    bool loop = true;
    float startLifetime = 5.0f;  // seconds a particle lives
    bool playOnAwake = true;     // plays whenever it becomes enabled and active
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;  // particles per second while emitting
  };

  ParticleSystem() = default;
  explicit ParticleSystem(const Settings& settings) : _settings(settings) {}

  const Settings& GetSettings() const { return _settings; }
  void SetLoop(bool loop) { _settings.loop = loop; }
  void SetDuration(float seconds);
  void SetStartLifetime(float seconds);
  void SetPlayOnAwake(bool play) { _settings.playOnAwake = play; }
  void SetEmissionEnabled(bool enabled) { _settings.emissionEnabled = enabled; }
  float GetEmissionRateOverTime() const { return _settings.rateOverTime; }
  // Particles per second; negative or NaN rates read as 0.
  void SetEmissionRateOverTime(float rate);

  // withChildren also acts on the particle systems of every descendant object.
  void Play(bool withChildren = true);
  // Headless particles have no bodies that outlive the emitter, so a stop also clears.
  void Stop(bool withChildren = true);
  // Emits count particles at once, playing or not; negative counts emit nothing.
  void Emit(int count);

  bool IsPlaying() const;
  bool IsEmitting() const { return IsPlaying() && _settings.emissionEnabled; }
  // Particles requested through Emit since creation.
  int64_t EmittedCount() const { return _emitted; }
  // How often Play started it, for tests that count effects.
  int PlayCount() const { return _playCount; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn&& fn);
  double Now() const;

  Settings _settings;
  bool _playing = false;
  double _startedAt = 0;
  int64_t _emitted = 0;
  int _playCount = 0;
};

}  // namespace engine
