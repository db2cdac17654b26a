#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Vector3.h"
#include "game/app/shell/BgmFadeInfo.h"

// The run's music entries (by position), named reusable sources (by key) and one source for
// fire-and-forget sounds; it also owns the music and effects switches, kept as preferences. The
// effects switch is the global listener volume, which music entries ignore. Named-source and
// bgm operations file: AudioManagerSources.cpp.
class AudioManager : public engine::Component {
 public:
  static inline engine::WorldLocal<AudioManager*> _audioManager = nullptr;
  static inline engine::WorldLocal<std::vector<engine::Handle<engine::AudioSource>>> _bgmAudioSourceList;
  static inline engine::WorldLocal<std::map<std::string, engine::Handle<engine::AudioSource>, std::less<>>>
      _audioSourceDictionary;

  float _bgmVolume = 1.0f;  // applied when a music entry starts

  // Made on first use on a persistent object "AudioManager".
  static AudioManager* GetSharedInstance();

  void PlaySimpleSound(std::string_view path, float vol, bool ignoreListenerVolume);
  void PlaySimpleSound(const engine::AudioClipPtr& audioClip, float vol, bool ignoreListenerVolume);
  void PlaySimple3DSound(std::string_view path, const engine::Vector3& pos);

  engine::AudioSource* AddBgmAudioClip(std::string_view audioClipName, bool isLoop);
  void RemoveBgmAudioClip();
  // Music entry `index` at the pitch, unless it is already playing; the others stop.
  void PlayBGM(int index, float pitch);
  void StopBGM();
  void PauseBGM();
  void ResumeBGM();
  void SetBgmVolume(float volume);
  void FadeBgm(int index, float targetVolume, float fadeOutDuration);
  // Starts the entry silent and fades it in to the music volume.
  engine::AudioSource* PlayBgmWithFadeIn(int index, float duration);
  // The lowest playing entry, or -1.
  int GetPlayingBgmIndex() const;

  void SetMute(bool isMute);
  bool IsBgmMute() const;
  void SetSfxMute(bool isMute);
  bool IsSfxMute() const;
  void SetSfxVolume(float volume);
  void SetListenerVolume(float volume);
  void SetPauseListener(bool isPause);

  // Named sources. A key stands once: a second registration logs and keeps the first.
  engine::AudioClipPtr Add2DAudioClip(std::string_view audioClipName, const std::string& key, float volume,
                                      bool isLoop);
  engine::AudioSource* Add3DAudioClip(std::string_view audioClipName, const std::string& key,
                                      const engine::Vector3& position, float volume, bool isLoop);
  engine::AudioSource* Add3DAudioClip(std::string_view audioClipName, const std::string& key,
                                      engine::GameObject* parent, float volume, float fadeOutDistance,
                                      bool isLoop);
  void Remove3DAudioClip(std::string_view keyname);
  engine::AudioClipPtr ChangeBGM(std::string_view audioClipName, std::string_view key, bool isLoop);
  engine::AudioSource* GetAudioSource(std::string_view key) const;
  engine::AudioClipPtr PlayAudioSource(std::string_view key);
  void StopAudioSource(std::string_view key);
  void PauseAudioSource(std::string_view key);
  bool GetIsAudioSourcePlaying(std::string_view key) const;
  void SetVolume(std::string_view key, float volume);
  void SetPitch(std::string_view key, float pitch);
  void SetLoop(std::string_view key, bool isLooping);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine FadeRoutine(BgmFadeInfo fade, float targetVolume);
  engine::AudioSource* BgmEntry(int index) const;
  // The named source when it is registered and has a clip; null, with a log line, otherwise.
  engine::AudioSource* PlayableSource(std::string_view key) const;
  engine::AudioSource* AddNamedSource(std::string_view audioClipName, const std::string& key,
                                      engine::GameObject* parent, bool isLoop);
};
