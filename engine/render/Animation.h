#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

namespace engine {

// Plays named clips one at a time. A clip that does not repeat stops playing once its length
// of scaled time has passed. A play request on an inactive object is recorded and counts from
// the call, so a panel may start its appear clip just before it activates itself.
class Animation : public Component {
 public:
  // Replaces a clip of the same name. Negative or NaN lengths read as 0.
  void AddClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);
  const AnimationClip* GetClip(std::string_view name) const;
  size_t ClipCount() const { return _clips.size(); }

  // The clip Play() starts, and plays by itself on enable when playAutomatically is set.
  void SetDefaultClip(std::string_view name) { _defaultClip = std::string(name); }
  void SetPlayAutomatically(bool play) { _playAutomatically = play; }

  // Stops the playing clip and starts this one from its beginning; false (with a warning) for
  // an unknown clip.
  bool Play(std::string_view name);
  bool Play();
  void Stop();
  void Stop(std::string_view name);

  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // The clip Play last started, playing or finished; empty before any.
  const std::string& LastPlayedClip() const { return _current; }

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  double Now() const;

  std::vector<AnimationClip> _clips;
  std::string _defaultClip;
  bool _playAutomatically = true;
  std::string _current;
  bool _playing = false;
  double _startedAt = 0;
};

}  // namespace engine
