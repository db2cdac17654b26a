/*
 * Resolves sound paths to shared, immutable clips. Load tries its own static map first, then asks
 * the manifest for a length and passes it through Create. The map holds a strong reference, so a
 * loaded clip lives until the program exits.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <map>

#include "engine/audio/AudioClipManifest.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
  // One clip object per path, as the engine's resources hand out.
  static std::map<std::string, AudioClipPtr, std::less<>> loaded;
  auto found = loaded.find(resourcePath);
  if (found != loaded.end()) return found->second;
  std::optional<float> length = AudioClipManifest::Shared().LengthOf(resourcePath);
  // A miss is not cached: each later request for the path looks it up and warns again.
  if (!length) {
    Log::Warning("audio", "audio clip not found: " + std::string(resourcePath));
    return nullptr;
  }
  AudioClipPtr clip = Create(std::string(resourcePath), *length);
  loaded.emplace(std::string(resourcePath), clip);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
  float length = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0.0f;
  return std::make_shared<const AudioClip>(std::move(name), length);
}

}  // namespace engine
