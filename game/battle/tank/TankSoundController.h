/*
 * Declares the component that owns a tank's sound playback and its movement blend. Sources are
 * handed over once through SetParts and kept as handles, which are tested at each use, so a tank
 * without some of them still works. Callers report movement through SetMoveSfx, and Update turns
 * that into volumes.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

// The tank's eight sound sources and the blend of engine, movement and bush rustle.
class TankSoundController : public engine::Component {
 public:
  // Template sources; any may be missing.
  struct Parts {
    engine::AudioSource* idleSfx = nullptr;
    engine::AudioSource* moveSfx = nullptr;
    engine::AudioSource* bushMoveSfx = nullptr;
    engine::AudioSource* fireSfx = nullptr;
    engine::AudioSource* hitSfx = nullptr;
    engine::AudioSource* secondarySfx = nullptr;
    engine::AudioSource* reloadedSfx = nullptr;
    engine::AudioSource* tankExplosionSfx = nullptr;
  };
  void SetParts(const Parts& parts);

  void PlayFireSfx();
  void PlayFireSfxLoop();
  void StopFireSfx();
  // The delay is passed to Invoke, which later runs PlayFireSfx.
  void PlayFireSfxDelay(float delay);
  void PlayHitSfx();
  void PlaySecondaryFireSfx();
  void PlayReloadedSfx();
  void PlayTankExplosionSfx();
  // isBush matters for the level only while isMove is true; standing still gives 0 in either case.
  void SetMoveSfx(bool isMove, bool isBush);

  float GetInterpolateValue() const { return _interpolateValue; }
  bool GetIsBush() const { return _isBush; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  static void PlayClipOnce(const engine::Handle<engine::AudioSource>& source);
  static void BlendVolume(const engine::Handle<engine::AudioSource>& source, float target, float factor);

  engine::Handle<engine::AudioSource> _idleSfx;
  engine::Handle<engine::AudioSource> _moveSfx;
  engine::Handle<engine::AudioSource> _bushMoveSfx;
  engine::Handle<engine::AudioSource> _fireSfx;
  engine::Handle<engine::AudioSource> _hitSfx;
  engine::Handle<engine::AudioSource> _secondarySfx;
  engine::Handle<engine::AudioSource> _reloadedSfx;
  engine::Handle<engine::AudioSource> _tankExplosionSfx;
  // Movement level: 0 at rest, 0.5 moving in a bush, 1 moving in the open. The idle sound aims for
  // the complement, so 0.5 in a bush.
  float _interpolateValue = 0;
  bool _isBush = false;
};
