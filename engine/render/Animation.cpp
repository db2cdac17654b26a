/*
 * Keeps a list of named clips and works out from a start time whether the current one is still
 * playing. Nothing ticks: Play notes the name and scaled time, and IsPlaying compares them with
 * the clip's length when asked.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Animation::AddClip(std::string name, float length, WrapMode wrapMode) {
  AnimationClip clip{std::move(name), std::isfinite(length) && length > 0 ? length : 0.0f, wrapMode};
  auto same =
      std::find_if(_clips.begin(), _clips.end(), [&](const AnimationClip& c) { return c.name == clip.name; });
  // Replaced in place, so a clip that is playing goes on with its new length and wrap mode.
  if (same != _clips.end()) {
    *same = std::move(clip);
  } else {
    _clips.push_back(std::move(clip));
  }
}

// The pointer is into the vector, so a later AddClip may invalidate it.
const AnimationClip* Animation::GetClip(std::string_view name) const {
  auto found =
      std::find_if(_clips.begin(), _clips.end(), [&](const AnimationClip& c) { return c.name == name; });
  return found == _clips.end() ? nullptr : &*found;
}

bool Animation::Play(std::string_view name) {
  // An unknown name leaves the current clip playing.
  if (!GetClip(name)) {
    Log::Warning("render",
                 "animation clip not found: " + std::string(name) + " on " + GetGameObject().GetName());
    return false;
  }
  _current = std::string(name);
  _playing = true;
  _startedAt = Now();
  return true;
}

bool Animation::Play() {
  return !_defaultClip.empty() && Play(_defaultClip);
}

void Animation::Stop() {
  _playing = false;
}

void Animation::Stop(std::string_view name) {
  if (_current == name) _playing = false;
}

bool Animation::IsPlaying() const {
  if (!_playing) return false;
  const AnimationClip* clip = GetClip(_current);
  if (!clip) return false;
  // A clip of length 2 started at 10 plays at 11.9 but not at 12; a single-run clip of length 0
  // never counts as playing.
  return clip->Repeats() || Now() - _startedAt < clip->length;
}

bool Animation::IsPlaying(std::string_view name) const {
  return _current == name && IsPlaying();
}

void Animation::OnEnable() {
  // A clip started before activation and still running is not replaced by the default.
  if (_playAutomatically && !_defaultClip.empty() && !IsPlaying()) Play(_defaultClip);
}

double Animation::Now() const {
  return GetWorld().GetTime().ScaledTime();
}

}  // namespace engine
