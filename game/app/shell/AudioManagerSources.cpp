// AudioManager: music entries and named sources.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/app/shell/AudioManager.h"

namespace {

// Start of the linear falloff for sources attached to a parent object; the fixed-position variant
// does not use it.
constexpr float kNearDistance = 5.0f;  // world units, positional named sources

void LogMissingClip(std::string_view key) {
  engine::Log::Info("key : " + std::string(key) + "\tAudioClip is null");
}

}  // namespace

// Appends without looking for duplicates. The list size before the append is both the number in
// the object's name and the index callers pass to PlayBGM later: with two entries present, the new
// one is "Bgm_2" and answers to index 2.
engine::AudioSource* AudioManager::AddBgmAudioClip(std::string_view audioClipName, bool isLoop) {
  engine::GameObject* object =
      engine::GameObject::Create("Bgm_" + std::to_string(_bgmAudioSourceList->size()));
  object->GetTransform().SetParent(&GetTransform(), false);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(engine::AudioClip::Load(audioClipName));
  source->SetLoop(isLoop);
  source->SetSpatialBlend(0);
  // Ignoring the listener's volume and pause keeps music apart from the effects, which are
  // switched through the listener.
  source->SetIgnoreListenerVolume(true);
  source->SetIgnoreListenerPause(true);
  _bgmAudioSourceList->emplace_back(source);
  return source;
}

// Handles can be empty if an entry's object was destroyed elsewhere, so each is tested first.
// Clearing the list invalidates every index handed out before, and the next entry added starts
// again at 0.
void AudioManager::RemoveBgmAudioClip() {
  for (auto entry = _bgmAudioSourceList->rbegin(); entry != _bgmAudioSourceList->rend(); ++entry) {
    if (*entry) engine::Destroy(&(*entry)->GetGameObject());
  }
  _bgmAudioSourceList->clear();
}

// Common check for callers that take an index. With three entries 0 to 2 are in range; -1, 3 and a
// position whose source has been destroyed all log a warning and give null.
engine::AudioSource* AudioManager::BgmEntry(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _bgmAudioSourceList->size() ||
      !_bgmAudioSourceList[static_cast<size_t>(index)]) {
    engine::Log::Warning("No music entry " + std::to_string(index));
    return nullptr;
  }
  return _bgmAudioSourceList[static_cast<size_t>(index)].Get();
}

// The playing test comes before StopBGM, so asking again for the current track neither restarts it
// nor changes its pitch. Volume and mute are set on every start, which brings an entry that an
// earlier fade left quiet back to the music volume.
void AudioManager::PlayBGM(int index, float pitch) {
  engine::AudioSource* entry = BgmEntry(index);
  if (!entry || entry->IsPlaying()) return;
  StopBGM();
  entry->SetPitch(pitch);
  entry->SetVolume(_bgmVolume);
  entry->SetMute(IsBgmMute());
  entry->Play();
}

// Stopped entries keep their place in the list, so their indices stay valid.
void AudioManager::StopBGM() {
  for (auto& entry : _bgmAudioSourceList) {
    if (entry) entry->Stop();
  }
}

// Pauses through the pitch instead of Stop: zero on every live entry, until ResumeBGM sets it to
// 1.
void AudioManager::PauseBGM() {
  for (auto& entry : _bgmAudioSourceList) {
    if (entry) entry->SetPitch(0);
  }
}

void AudioManager::ResumeBGM() {
  for (auto& entry : _bgmAudioSourceList) {
    if (entry) entry->SetPitch(1);
  }
}

// The value is stored as well as applied, because PlayBGM and PlayBgmWithFadeIn read it when they
// start an entry later.
void AudioManager::SetBgmVolume(float volume) {
  _bgmVolume = volume;
  for (auto& entry : _bgmAudioSourceList) {
    if (entry) entry->SetVolume(volume);
  }
}

int AudioManager::GetPlayingBgmIndex() const {
  for (size_t i = 0; i < _bgmAudioSourceList->size(); ++i) {
    if (_bgmAudioSourceList[i] && _bgmAudioSourceList[i]->IsPlaying()) return static_cast<int>(i);
  }
  return -1;
}

// The index is checked here because FadeRoutine reads the list with no range check. The fade runs
// from the entry's current volume and neither starts nor stops playback.
void AudioManager::FadeBgm(int index, float targetVolume, float fadeOutDuration) {
  if (!BgmEntry(index)) return;
  StartCoroutine(FadeRoutine(BgmFadeInfo{index, fadeOutDuration}, targetVolume), "FadeBgm");
}

// The order matters. PlayBGM sets the entry to the music volume, so the zero must come after it,
// and the zero must be in place before the routine starts because the routine takes the current
// volume as its starting point. If the entry is already playing, PlayBGM does nothing, but the
// volume still drops to zero and rises again.
engine::AudioSource* AudioManager::PlayBgmWithFadeIn(int index, float duration) {
  engine::AudioSource* entry = BgmEntry(index);
  if (!entry) return nullptr;
  float target = _bgmVolume;
  PlayBGM(index, 1.0f);
  entry->SetVolume(0);
  StartCoroutine(FadeRoutine(BgmFadeInfo{index, duration}, target), "FadeBgm");
  return entry;
}

engine::Routine AudioManager::FadeRoutine(BgmFadeInfo fade, float targetVolume) {
  // Held as a handle because the source can be destroyed while the routine is suspended between
  // frames.
  engine::Handle<engine::AudioSource> entry = _bgmAudioSourceList[static_cast<size_t>(fade._bgmIndex)];
  if (!entry) co_return;
  const float startVolume = entry->GetVolume();
  for (float elapsed = 0; elapsed < fade._duration;) {
    elapsed += engine::Time::DeltaTime();
    // The last frame usually overshoots: 2.1 s of a 2 s fade would be 1.05 and carry the volume
    // past the target without the limit.
    float fraction = std::min(elapsed / fade._duration, 1.0f);
    entry->SetVolume(startVolume + (targetVolume - startVolume) * fraction);
    co_await engine::NextFrame();
    // Must follow the suspension directly, before the loop or the final line touches the source
    // again.
    if (!entry) co_return;
  }
  entry->SetVolume(targetVolume);
}

// Shared by the 2D and 3D variants. The key is checked before any object is made, so a refused
// registration leaves nothing behind in the scene. Presence of the key alone decides, whether or
// not its source still lives. A null parent places the source under the manager.
engine::AudioSource* AudioManager::AddNamedSource(std::string_view audioClipName, const std::string& key,
                                                  engine::GameObject* parent, bool isLoop) {
  if (_audioSourceDictionary->count(key)) {
    engine::Log::Warning("key : " + key + " is registered already; the first source stays");
    return nullptr;
  }
  engine::GameObject* object = engine::GameObject::Create(key);
  object->GetTransform().SetParent(parent ? &parent->GetTransform() : &GetTransform(), false);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(engine::AudioClip::Load(audioClipName));
  source->SetLoop(isLoop);
  _audioSourceDictionary->emplace(key, source);
  return source;
}

// Null means that the key was already taken; otherwise the result is the clip now set on the new
// source. A spatial blend of 0 makes the sound independent of position.
engine::AudioClipPtr AudioManager::Add2DAudioClip(std::string_view audioClipName, const std::string& key,
                                                  float /*volume*/, bool isLoop) {
  engine::AudioSource* source = AddNamedSource(audioClipName, key, nullptr, isLoop);
  if (!source) return nullptr;
  source->SetSpatialBlend(0);
  return source->GetClip();
}

// Stays under the manager at a fixed position, unlike the overload with a parent. The position is
// set after AddNamedSource has attached the object, since attaching comes with its own transform
// change.
engine::AudioSource* AudioManager::Add3DAudioClip(std::string_view audioClipName, const std::string& key,
                                                  const engine::Vector3& position, float /*volume*/,
                                                  bool isLoop) {
  engine::AudioSource* source = AddNamedSource(audioClipName, key, nullptr, isLoop);
  if (!source) return nullptr;
  source->SetSpatialBlend(1);
  source->GetTransform().SetPosition(position);
  return source;
}

// The zero local offset puts the source on the parent, so the sound moves with it. Doppler is
// turned off so that this movement does not bend the pitch, and the linear rolloff runs from
// kNearDistance to fadeOutDistance.
engine::AudioSource* AudioManager::Add3DAudioClip(std::string_view audioClipName, const std::string& key,
                                                  engine::GameObject* parent, float /*volume*/,
                                                  float fadeOutDistance, bool isLoop) {
  engine::AudioSource* source = AddNamedSource(audioClipName, key, parent, isLoop);
  if (!source) return nullptr;
  source->GetTransform().SetLocalPosition({0, 0, 0});
  source->SetSpatialBlend(1);
  source->SetDopplerLevel(0);
  source->SetDistances(kNearDistance, fadeOutDistance);
  source->SetRolloffMode(engine::AudioRolloffMode::Linear);
  return source;
}

// Looks up first and erases by iterator, because the map's transparent comparison lets find take a
// string_view while erase by such a key needs C++23. An unknown key is ignored.
void AudioManager::Remove3DAudioClip(std::string_view keyname) {
  auto found = _audioSourceDictionary->find(keyname);
  if (found != _audioSourceDictionary->end()) _audioSourceDictionary->erase(found);
}

// Works on a named source, not on the music list, and does not call Play. It uses GetAudioSource
// rather than PlayableSource, so a source that has no clip yet can be given one here.
engine::AudioClipPtr AudioManager::ChangeBGM(std::string_view audioClipName, std::string_view key,
                                             bool isLoop) {
  engine::AudioSource* source = GetAudioSource(key);
  if (!source) return nullptr;
  source->SetClip(engine::AudioClip::Load(audioClipName));
  source->SetLoop(isLoop);
  source->GetGameObject().SetName(std::string(key));
  source->SetSpatialBlend(0);
  return source->GetClip();
}

// A key whose source has been destroyed is reported just like one that was never registered.
engine::AudioSource* AudioManager::GetAudioSource(std::string_view key) const {
  auto found = _audioSourceDictionary->find(key);
  if (found == _audioSourceDictionary->end() || !found->second) {
    engine::Log::Warning("key : " + std::string(key) + " is not registered");
    return nullptr;
  }
  return found->second.Get();
}

engine::AudioSource* AudioManager::PlayableSource(std::string_view key) const {
  engine::AudioSource* source = GetAudioSource(key);
  if (source && !source->GetClip()) {
    LogMissingClip(key);
    return nullptr;
  }
  return source;
}

engine::AudioClipPtr AudioManager::PlayAudioSource(std::string_view key) {
  engine::AudioSource* source = PlayableSource(key);
  if (!source) return nullptr;
  source->Play();
  return source->GetClip();
}

void AudioManager::StopAudioSource(std::string_view key) {
  if (engine::AudioSource* source = PlayableSource(key)) source->Stop();
}

void AudioManager::PauseAudioSource(std::string_view key) {
  if (engine::AudioSource* source = PlayableSource(key)) source->Pause();
}

// False also covers an unknown key and a source without a clip.
bool AudioManager::GetIsAudioSourcePlaying(std::string_view key) const {
  engine::AudioSource* source = PlayableSource(key);
  return source && source->IsPlaying();
}

// Like SetPitch and SetLoop, goes through PlayableSource, so a source without a clip is left
// unchanged and only logged.
void AudioManager::SetVolume(std::string_view key, float volume) {
  if (engine::AudioSource* source = PlayableSource(key)) source->SetVolume(volume);
}

void AudioManager::SetPitch(std::string_view key, float pitch) {
  if (engine::AudioSource* source = PlayableSource(key)) source->SetPitch(pitch);
}

void AudioManager::SetLoop(std::string_view key, bool isLooping) {
  if (engine::AudioSource* source = PlayableSource(key)) source->SetLoop(isLooping);
}
