/*
 * Plays the tank's one-shot and looping sounds and blends the engine sounds by volume. SetMoveSfx
 * only stores a target level; Update then moves the three volumes towards it frame by frame, so
 * starting and stopping fade instead of cutting.
 */
#include "game/battle/tank/TankSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void TankSoundController::SetParts(const Parts& parts) {
  _idleSfx = parts.idleSfx;
  _moveSfx = parts.moveSfx;
  _bushMoveSfx = parts.bushMoveSfx;
  _fireSfx = parts.fireSfx;
  _hitSfx = parts.hitSfx;
  _secondarySfx = parts.secondarySfx;
  _reloadedSfx = parts.reloadedSfx;
  _tankExplosionSfx = parts.tankExplosionSfx;
}

void TankSoundController::Awake() {
  // Invoke in PlayFireSfxDelay finds the method by this name, so the two strings must stay equal.
  RegisterMethod("PlayFireSfx", [this] { PlayFireSfx(); });
}

void TankSoundController::PlayClipOnce(const engine::Handle<engine::AudioSource>& source) {
  if (engine::AudioSource* audio = source.Get()) audio->PlayOneShot(audio->GetClip());
}

void TankSoundController::PlayFireSfx() {
  PlayClipOnce(_fireSfx);
}

void TankSoundController::PlayFireSfxLoop() {
  // The IsPlaying check allows calls on every shot or frame without restarting the sound.
  if (engine::AudioSource* audio = _fireSfx.Get(); audio && !audio->IsPlaying()) audio->Play();
}

void TankSoundController::StopFireSfx() {
  if (engine::AudioSource* audio = _fireSfx.Get()) audio->Stop();
}

void TankSoundController::PlayFireSfxDelay(float delay) {
  Invoke("PlayFireSfx", delay);
}

void TankSoundController::PlayHitSfx() {
  PlayClipOnce(_hitSfx);
}

void TankSoundController::PlaySecondaryFireSfx() {
  PlayClipOnce(_secondarySfx);
}

void TankSoundController::PlayReloadedSfx() {
  if (engine::AudioSource* audio = _reloadedSfx.Get()) audio->Play();
}

void TankSoundController::PlayTankExplosionSfx() {
  if (engine::AudioSource* audio = _tankExplosionSfx.Get()) audio->Play();
}

void TankSoundController::SetMoveSfx(bool isMove, bool isBush) {
  _interpolateValue = !isMove ? 0.0f : (isBush ? 0.5f : 1.0f);
  _isBush = isBush;
}

void TankSoundController::BlendVolume(const engine::Handle<engine::AudioSource>& source, float target,
                                      float factor) {
  // Each call closes a share of the remaining gap. With a factor of 0.04, a volume of 0 heading
  // for 1 becomes 0.04, then 0.0784.
  if (engine::AudioSource* audio = source.Get())
    audio->SetVolume(engine::Mathf::Lerp(audio->GetVolume(), target, factor));
}

void TankSoundController::Update() {
  const float frame = engine::Time::DeltaTime();
  BlendVolume(_moveSfx, _interpolateValue, 2 * frame);
  // The rustle follows five times faster than the other two, and its target is 0 outside a bush.
  BlendVolume(_bushMoveSfx, _isBush ? _interpolateValue : 0.0f, 10 * frame);
  BlendVolume(_idleSfx, 1 - _interpolateValue, 2 * frame);
}
