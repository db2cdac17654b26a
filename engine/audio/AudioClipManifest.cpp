/*
 * Turns the manifest's JSON text into a map from path to length. Shared does this once, on first
 * use, and keeps the result for the whole run, while Parse builds a separate manifest from the
 * text it is given. LengthOf answers nullopt both for an unlisted path and for one whose entry was
 * skipped.
 */
#include "engine/audio/AudioClipManifest.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

const AudioClipManifest& AudioClipManifest::Shared() {
  static const AudioClipManifest manifest = [] {
    std::optional<std::string> text = Resources::LoadText("Sounds/manifest");
    // The empty manifest is kept too, so a failed load is not tried again.
    if (!text) {
      Log::Warning("audio", "sound manifest \"Sounds/manifest\" not found");
      return AudioClipManifest{};
    }
    return Parse(*text);
  }();
  return manifest;
}

AudioClipManifest AudioClipManifest::Parse(std::string_view text) {
  AudioClipManifest manifest;
  // The false turns exceptions off: malformed text comes back as a discarded value.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Warning("audio", "sound manifest is not a JSON object");
    return manifest;
  }
  for (auto& [path, length] : json.items()) {
    // A non-number becomes -1 so that the check below rejects it; 0 passes.
    double seconds = length.is_number() ? length.get<double>() : -1.0;
    if (!std::isfinite(seconds) || seconds < 0) {
      Log::Warning("audio", "sound manifest entry " + path + " has no valid length");
      continue;
    }
    manifest._lengths.emplace(path, static_cast<float>(seconds));
  }
  return manifest;
}

std::optional<float> AudioClipManifest::LengthOf(std::string_view resourcePath) const {
  auto found = _lengths.find(resourcePath);
  if (found == _lengths.end()) return std::nullopt;
  return found->second;
}

}  // namespace engine
