#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene (usually on the camera): positional sources fade with the distance to
// the first active listener. The global volume and pause apply to every source of the current
// world that does not ignore them; each world has its own.
class AudioListener : public Component {
 public:
  // The first enabled listener on an active object of the current world; null when none.
  static AudioListener* Active();

  static float GetVolume();
  // Clamped to [0, 1]; NaN reads as 0.
  static void SetVolume(float volume);
  static bool IsPaused();
  static void SetPause(bool paused);
};

}  // namespace engine
