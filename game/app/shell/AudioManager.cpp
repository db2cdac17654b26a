/*
 * Plays one-shot sounds and applies the player's two mute choices, which are kept in the
 * preferences. Music is muted source by source through _bgmAudioSourceList, effects through the
 * global listener volume. SetSfxMute, SetSfxVolume and SetListenerVolume all write that one
 * volume, so the last call wins.
 */
#include "game/app/shell/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace {

constexpr const char* kBgmMutePreference = "IsBgmMute";
constexpr const char* kSfxMutePreference = "IsSfxMute";
constexpr float kSimpleSoundDistance = 100000.0f;  // world units: nothing fades

}  // namespace

AudioManager* AudioManager::GetSharedInstance() {
  if (_audioManager) return _audioManager;
  // Entries left over from an earlier manager are dropped before the new one is made.
  _audioSourceDictionary->clear();
  _bgmAudioSourceList->clear();
  engine::GameObject* object = engine::GameObject::Create("AudioManager");
  auto* manager = object->AddComponent<AudioManager>();
  engine::AudioSource* own = object->AddComponent<engine::AudioSource>();
  own->SetPlayOnAwake(false);
  _audioManager = manager;
  engine::DontDestroyOnLoad(object);
  return manager;
}

void AudioManager::Start() {
  // Applies the saved choice to the listener, whose volume is not itself stored.
  SetSfxMute(IsSfxMute());
}

void AudioManager::OnDestroy() {
  if (_audioManager == this) _audioManager = nullptr;
}

void AudioManager::PlaySimpleSound(std::string_view path, float vol, bool ignoreListenerVolume) {
  PlaySimpleSound(engine::AudioClip::Load(path), vol, ignoreListenerVolume);
}

void AudioManager::PlaySimpleSound(const engine::AudioClipPtr& audioClip, float vol,
                                   bool ignoreListenerVolume) {
  // Simple sounds share this one source, so each call sets every property again instead of
  // inheriting the previous sound's.
  auto* source = GetComponent<engine::AudioSource>();
  if (!source) return;
  source->SetVolume(vol);
  source->SetSpatialBlend(0);
  source->SetDistances(kSimpleSoundDistance, kSimpleSoundDistance);
  source->SetPitch(1);
  source->SetIgnoreListenerVolume(ignoreListenerVolume);
  if (audioClip) source->PlayOneShot(audioClip);
}

void AudioManager::PlaySimple3DSound(std::string_view path, const engine::Vector3& pos) {
  engine::AudioClipPtr clip = engine::AudioClip::Load(path);
  engine::GameObject* object = engine::GameObject::Create("OneShotAudio");
  object->GetTransform().SetPosition(pos);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetSpatialBlend(1);
  if (clip) source->PlayOneShot(clip);
  // The object outlives its clip by a second: a 2.5 s clip gives 3.5 s, a missing clip 1 s.
  engine::Destroy(object, (clip ? clip->GetLength() : 0.0f) + 1.0f);
}

void AudioManager::SetMute(bool isMute) {
  engine::Preferences::SetInt(kBgmMutePreference, isMute ? 1 : 0);
  for (auto& entry : _bgmAudioSourceList) {
    if (entry) entry->SetMute(isMute);
  }
}

bool AudioManager::IsBgmMute() const {
  // A preference that was never written reads as 0, so music starts unmuted.
  return engine::Preferences::GetInt(kBgmMutePreference, 0) != 0;
}

void AudioManager::SetSfxMute(bool isMute) {
  engine::Preferences::SetInt(kSfxMutePreference, isMute ? 1 : 0);
  engine::AudioListener::SetVolume(isMute ? 0.0f : 1.0f);
}

bool AudioManager::IsSfxMute() const {
  return engine::Preferences::GetInt(kSfxMutePreference, 0) != 0;
}

// Changes the volume without touching the stored mute choice, so IsSfxMute keeps its answer.
void AudioManager::SetSfxVolume(float volume) {
  engine::AudioListener::SetVolume(volume);
}

void AudioManager::SetListenerVolume(float volume) {
  engine::AudioListener::SetVolume(volume);
}

void AudioManager::SetPauseListener(bool isPause) {
  engine::AudioListener::SetPause(isPause);
}
