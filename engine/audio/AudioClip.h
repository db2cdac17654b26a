#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound by resource path ("Sounds/SFX/ui_button"). Headless: a clip is its name and length;
// the clips under content/ are listed with their lengths in "Sounds/manifest".
class AudioClip {
 public:
  // Null (with a warning) for a path the manifest does not list.
  static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
  // A clip that no file backs (tests, generated sounds). Negative or NaN lengths read as 0.
  static std::shared_ptr<const AudioClip> Create(std::string name, float lengthSeconds);

  const std::string& GetName() const { return _name; }
  // Seconds at pitch 1.
  float GetLength() const { return _length; }

  AudioClip(std::string name, float length) : _name(std::move(name)), _length(length) {}

 private:
  std::string _name;
  float _length;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
