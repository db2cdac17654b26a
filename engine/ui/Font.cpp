/*
 * Builds a table of shared fonts from a JSON manifest the first time a path is looked up, and
 * answers later lookups from memory. A missing or malformed manifest leaves the table empty, so
 * lookups warn and give null instead of failing. The default font is built apart from the table
 * and needs no manifest.
 */
#include "engine/ui/Font.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

using FontTable = std::map<std::string, FontPtr, std::less<>>;

// Takes only finite numbers above zero: a lineHeight of 0, -1 or a quoted "1.2" gives the
// fallback.
float ReadMetric(const nlohmann::json& entry, const char* key, float fallback) {
  auto found = entry.find(key);
  if (found == entry.end() || !found->is_number()) return fallback;
  float value = found->get<float>();
  return std::isfinite(value) && value > 0 ? value : fallback;
}

FontTable LoadManifest() {
  FontTable table;
  std::optional<std::string> text = Resources::LoadText("Fonts/manifest");
  if (!text) {
    Log::Warning("ui", "font manifest \"Fonts/manifest\" not found");
    return table;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // check catches.
  nlohmann::json manifest = nlohmann::json::parse(*text, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) {
    Log::Warning("ui", "font manifest is not a JSON object");
    return table;
  }
  for (auto& [path, entry] : manifest.items()) {
    if (!entry.is_object()) {
      Log::Warning("ui", "font manifest entry " + path + " is not an object");
      continue;
    }
    Font::Metrics metrics;
    // Each default doubles as its own fallback, so an entry with only a lineHeight keeps
    // narrowAdvance at 0.5.
    metrics.lineHeight = ReadMetric(entry, "lineHeight", metrics.lineHeight);
    metrics.narrowAdvance = ReadMetric(entry, "narrowAdvance", metrics.narrowAdvance);
    metrics.wideAdvance = ReadMetric(entry, "wideAdvance", metrics.wideAdvance);
    metrics.spaceAdvance = ReadMetric(entry, "spaceAdvance", metrics.spaceAdvance);
    table.emplace(path, std::make_shared<const Font>(path, metrics));
  }
  return table;
}

const FontTable& Manifest() {
  // Filled once, on first use; a manifest that failed to load is not tried again.
  static const FontTable table = LoadManifest();
  return table;
}

}  // namespace

std::shared_ptr<const Font> Font::Load(std::string_view resourcePath) {
  const FontTable& table = Manifest();
  auto found = table.find(resourcePath);
  if (found != table.end()) return found->second;
  Log::Warning("ui", "font not found: " + std::string(resourcePath));
  return nullptr;
}

std::shared_ptr<const Font> Font::GetBuiltin(std::string_view name) {
  if (name == "Arial.ttf") return Default();
  Log::Warning("ui", "no built-in font " + std::string(name));
  return nullptr;
}

std::shared_ptr<const Font> Font::Default() {
  static const FontPtr arial = std::make_shared<const Font>("Arial", Metrics{});
  return arial;
}

}  // namespace engine
