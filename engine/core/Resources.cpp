/*
 * Finds resource files under a content folder and loads them as raw bytes or as UTF-8 text.
 * LoadText calls LoadBytes, which calls Resolve to turn a resource path into a file, and then
 * decodes the result. An empty optional means failure at whichever step it arose, while an empty
 * file yields an empty string.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

#ifndef VORRAK_DEFAULT_CONTENT_DIR
#define VORRAK_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

// The environment is read once, on first use; an empty variable counts as unset. A root set later
// replaces this value.
std::filesystem::path& Root() {
  static std::filesystem::path root = [] {
    const char* env = std::getenv("VORRAK_CONTENT");
    return std::filesystem::path(env && *env ? env : VORRAK_DEFAULT_CONTENT_DIR);
  }();
  return root;
}

// Picks the length by code point size. For example, 0x20AC takes the three-byte branch and becomes
// E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::optional<std::string> Utf16LeToUtf8(std::string_view bytes) {
  // An even length guarantees that unit() can read two bytes at each step.
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](size_t i) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
  };
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint32_t code = unit(i);
    // A high surrogate must be followed by a low one. D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 2 >= bytes.size()) return std::nullopt;
      uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      // Skips the low half; the loop's own step skips the high half.
      i += 2;
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      return std::nullopt;
    }
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace

const std::filesystem::path& Resources::ContentRoot() {
  return Root();
}

void Resources::SetContentRoot(std::filesystem::path root) {
  Root() = std::move(root);
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath) {
  // Resource paths are relative and stay inside the content folder.
  std::filesystem::path relative(resourcePath);
  // Joining an absolute path with / would discard the content root.
  if (resourcePath.empty() || relative.is_absolute()) return std::nullopt;
  // Compares whole path parts, so a name such as "a..b" is still allowed.
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  // The exact name is tried first, then each extension in this order, so "notes" finds notes.txt
  // before notes.json. The extension is added to the full name, not swapped for an existing one.
  for (const char* extension : {"", ".txt", ".xml", ".json", ".bytes"}) {
    std::filesystem::path candidate = Root() / (std::string(resourcePath) + extension);
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadBytes(std::string_view resourcePath) {
  auto file = Resolve(resourcePath);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
  auto bytes = LoadBytes(resourcePath);
  if (!bytes) return std::nullopt;
  auto text = DecodeText(*bytes);
  // Only a decoding failure is logged here; a file that is not found returns empty without a
  // message.
  if (!text) Log::Error("core", "resource \"" + std::string(resourcePath) + "\" is not valid UTF-16 text");
  return text;
}

// The byte order mark decides the decoding: FF FE means little-endian UTF-16, and a UTF-8 mark is
// stripped. Anything else is returned unchanged and is not checked for valid UTF-8.
std::optional<std::string> Resources::DecodeText(std::string_view bytes) {
  if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE) {
    return Utf16LeToUtf8(bytes.substr(2));
  }
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
  return std::string(bytes);
}

}  // namespace engine
