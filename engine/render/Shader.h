#pragma once

#include <string>
#include <string_view>

namespace engine {

// A shader known by name. The headless renderer keeps only the name; materials hold a pointer
// to one of the registered shaders, which live for the whole run.
class Shader {
 public:
  // The registered shader of that name; null (with a warning) when none is.
  static const Shader* Find(std::string_view name);
  // Registers a shader name (game shaders such as "ShaderGraph/StealthShader" come built in);
  // registering a known name returns the existing shader.
  static const Shader* Register(std::string_view name);

  const std::string& GetName() const { return _name; }

  explicit Shader(std::string name) : _name(std::move(name)) {}

 private:
  std::string _name;
};

}  // namespace engine
