#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace engine {

class Shader;

// Shader parameters by name. Several renderers may share one material; a renderer's own
// instance is a copy made by Renderer::GetMaterial on first use.
class Material {
 public:
  static std::shared_ptr<Material> Create(const Shader* shader, std::string name = "Material");
  // A copy named "<name> (Instance)".
  static std::shared_ptr<Material> Instantiate(const Material& original);

  const std::string& GetName() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const Shader* GetShader() const { return _shader; }
  void SetShader(const Shader* shader) { _shader = shader; }

  // Parameters never set read as (0, 0, 0, 0) and 0.
  void SetColor(std::string_view property, const Color& color);
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  bool HasProperty(std::string_view property) const;
  // "_Color", the main colour.
  Color GetMainColor() const { return GetColor("_Color"); }
  void SetMainColor(const Color& color) { SetColor("_Color", color); }

  // Textures by name; one never set reads as null. The material holds what it is given.
  void SetTexture(std::string_view property, TexturePtr texture);
  TexturePtr GetTexture(std::string_view property) const;
  // "_MainTex", the main texture.
  TexturePtr GetMainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }

  // Texture placement in texture units (track scrolling moves it).
  void SetTextureOffset(std::string_view property, const Vector2& offset);
  Vector2 GetTextureOffset(std::string_view property) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  Material(const Shader* shader, std::string name) : _name(std::move(name)), _shader(shader) {}

 private:
  std::string _name;
  const Shader* _shader;
  std::map<std::string, Color, std::less<>> _colors;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, Vector2, std::less<>> _offsets;
  std::map<std::string, TexturePtr, std::less<>> _textures;
  std::set<std::string, std::less<>> _keywords;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
