/*
 * Keeps a process-wide table of shaders by name, filled with the built-in names on first use. Find
 * and Register share it, and no entry is removed or replaced, so the pointers they hand out stay
 * valid.
 */
#include "engine/render/Shader.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

using ShaderTable = std::map<std::string, std::unique_ptr<Shader>, std::less<>>;

// Shaders the project's materials use.
constexpr std::string_view kBuiltIn[] = {
    "Standard",
    "Unlit/Color",
    "Unlit/Texture",
    "Sprites/Default",
    "UI/Default",
    "Particles/Standard Unlit",
    "ShaderGraph/StealthShader",
    "ShaderGraph/TankShader",
};

ShaderTable& Table() {
  // A function-local static is built on the first call, so the table is ready even for code that
  // runs during static initialisation.
  static ShaderTable table = [] {
    ShaderTable t;
    for (std::string_view name : kBuiltIn)
      t.emplace(std::string(name), std::make_unique<Shader>(std::string(name)));
    return t;
  }();
  return table;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  auto& table = Table();
  auto found = table.find(name);
  if (found != table.end()) return found->second.get();
  Log::Warning("render", "shader not found: " + std::string(name));
  return nullptr;
}

const Shader* Shader::Register(std::string_view name) {
  auto& table = Table();
  auto found = table.find(name);
  if (found != table.end()) return found->second.get();
  auto shader = std::make_unique<Shader>(std::string(name));
  // Taken before the move empties the unique_ptr; the shader itself stays at the same address.
  const Shader* raw = shader.get();
  table.emplace(std::string(name), std::move(shader));
  return raw;
}

}  // namespace engine
