/*
 * Keeps shader parameters in one map per value type, with keywords in a set beside them. Getters
 * go through Lookup, which returns a fallback and adds no entry, so HasProperty reports only what
 * a setter has stored.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
template <class Map, class Value>
Value Lookup(const Map& map, std::string_view key, Value fallback) {
  // The maps compare with std::less<>, so find takes the string_view as it is and builds no
  // std::string.
  auto found = map.find(key);
  return found == map.end() ? fallback : found->second;
}

// Makes a key only for a new property, so setting one every frame allocates nothing.
template <class Map, class Value>
void Store(Map& map, std::string_view key, const Value& value) {
  auto found = map.find(key);
  if (found != map.end()) {
    found->second = value;
  } else {
    map.emplace(std::string(key), value);
  }
}
}  // namespace

std::shared_ptr<Material> Material::Create(const Shader* shader, std::string name) {
  return std::make_shared<Material>(shader, std::move(name));
}

std::shared_ptr<Material> Material::Instantiate(const Material& original) {
  // The copy has its own parameter maps and keywords, so later changes to either material don't
  // reach the other; both still point to the same shader. Copying an instance adds the suffix a
  // second time.
  auto copy = std::make_shared<Material>(original);
  copy->_name = original._name + " (Instance)";
  return copy;
}

void Material::SetColor(std::string_view property, const Color& color) {
  Store(_colors, property, color);
}

Color Material::GetColor(std::string_view property) const {
  return Lookup(_colors, property, Color::Clear());
}

void Material::SetFloat(std::string_view property, float value) {
  Store(_floats, property, value);
}

float Material::GetFloat(std::string_view property) const {
  return Lookup(_floats, property, 0.0f);
}

bool Material::HasProperty(std::string_view property) const {
  // A texture that was set to null still counts, since its key is in the map. Keywords don't
  // count.
  return _colors.contains(property) || _floats.contains(property) || _offsets.contains(property) ||
         _textures.contains(property);
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
  // Unlike Store, this builds a key string on every call, even when it only replaces a texture.
  _textures.insert_or_assign(std::string(property), std::move(texture));
}

TexturePtr Material::GetTexture(std::string_view property) const {
  return Lookup(_textures, property, TexturePtr());
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
  Store(_offsets, property, offset);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  return Lookup(_offsets, property, Vector2{});
}

void Material::EnableKeyword(std::string_view keyword) {
  // The set would ignore a duplicate anyway; the check saves building a string for a keyword that
  // is already on.
  if (!_keywords.contains(keyword)) _keywords.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  auto found = _keywords.find(keyword);
  if (found != _keywords.end()) _keywords.erase(found);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return _keywords.contains(keyword);
}

}  // namespace engine
