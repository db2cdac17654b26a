#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The list of sound resources and their lengths: a JSON object from resource path to length in
// seconds, read once from the content resource "Sounds/manifest". Entries that are not a
// finite, non-negative number are skipped with a warning.
class AudioClipManifest {
 public:
  static const AudioClipManifest& Shared();
  // Parses manifest text; a text that is no JSON object gives an empty manifest and a warning.
  static AudioClipManifest Parse(std::string_view text);

  std::optional<float> LengthOf(std::string_view resourcePath) const;
  size_t Size() const { return _lengths.size(); }

 private:
  std::map<std::string, float, std::less<>> _lengths;
};

}  // namespace engine
