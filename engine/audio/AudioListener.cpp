/*
 * Keeps a volume and a pause flag per world and finds the listener that positional sources measure
 * from. Sources read these values when they need them; only SetPause reaches out to the sources,
 * because the flag decides whether their time counts.
 */
#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
// The listener of each client world.
WorldLocal<float> g_volume = 1.0f;
WorldLocal<bool> g_paused = false;
}  // namespace

AudioListener* AudioListener::Active() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  for (AudioListener* listener : world->FindObjectsOfType<AudioListener>()) {
    if (listener->IsEnabled()) return listener;
  }
  return nullptr;
}

float AudioListener::GetVolume() {
  return g_volume;
}

void AudioListener::SetVolume(float volume) {
  g_volume = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
}

bool AudioListener::IsPaused() {
  return g_paused;
}

void AudioListener::SetPause(bool paused) {
  if (paused == g_paused) return;
  // Time up to now counts under the old state.
  if (World* world = World::CurrentOrNull()) {
    for (AudioSource* source : world->FindObjectsOfType<AudioSource>()) source->Settle();
  }
  // Set after the loop because Settle reads this flag: set earlier, a pause would drop time
  // already played and a resume would count time spent held.
  g_paused = paused;
}

}  // namespace engine
