#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Read-only data under the content folder, by resource path without extension
// ("Language/Tank_kr"). A missing resource is nullopt, never an exception.
class Resources {
 public:
  // VORRAK_CONTENT if set, else the build's content folder.
  static const std::filesystem::path& ContentRoot();
  static void SetContentRoot(std::filesystem::path root);

  // The file behind a resource path (extensions tried: none, .txt, .xml, .json, .bytes).
  static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);
  // Text as UTF-8: UTF-8 (a byte-order mark is dropped) or UTF-16LE with a byte-order mark.
  static std::optional<std::string> LoadText(std::string_view resourcePath);
  static std::optional<std::string> LoadBytes(std::string_view resourcePath);

  // UTF-8 text of a file's bytes by the rule above; nullopt for malformed UTF-16.
  static std::optional<std::string> DecodeText(std::string_view bytes);
};

}  // namespace engine
