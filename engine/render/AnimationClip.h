#pragma once

#include <string>

namespace engine {

enum class WrapMode { Once, Loop, PingPong };

// A named clip of an Animation. Headless: only its name, length and wrap mode matter.
struct AnimationClip {
  std::string name;
  float length = 0;  // seconds of scaled time
  WrapMode wrapMode = WrapMode::Once;

  bool Repeats() const { return wrapMode != WrapMode::Once; }
};

}  // namespace engine
