/*
 * Manages material slots, each with a flag that tells a shared material from the renderer's own
 * copy. The shared getters return whatever the slot holds, so after GetMaterial they return the
 * copy as well.
 */
#include "engine/render/Renderer.h"

namespace engine {

MaterialPtr Renderer::GetSharedMaterial() const {
  return _slots.empty() ? nullptr : _slots.front().material;
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (_slots.empty()) _slots.emplace_back();
  // Replacing the whole slot also resets the flag, so the next GetMaterial makes a fresh copy.
  _slots.front() = Slot{std::move(material), false};
}

MaterialPtr Renderer::GetMaterial() {
  return _slots.empty() ? nullptr : InstanceOf(_slots.front());
}

void Renderer::SetMaterial(const MaterialPtr& material) {
  if (_slots.empty()) _slots.emplace_back();
  // A null material leaves the flag false, as there is no instance to own.
  _slots.front() = Slot{material ? Material::Instantiate(*material) : nullptr, material != nullptr};
}

std::vector<MaterialPtr> Renderer::GetSharedMaterials() const {
  std::vector<MaterialPtr> out;
  out.reserve(_slots.size());
  for (const Slot& slot : _slots) out.push_back(slot.material);
  return out;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  _slots.clear();
  for (auto& material : materials) _slots.push_back(Slot{std::move(material), false});
}

std::vector<MaterialPtr> Renderer::GetMaterials() {
  std::vector<MaterialPtr> out;
  out.reserve(_slots.size());
  for (Slot& slot : _slots) out.push_back(InstanceOf(slot));
  return out;
}

MaterialPtr Renderer::InstanceOf(Slot& slot) {
  // The flag stops a second copy, so repeated calls return the same instance.
  if (!slot.instanced && slot.material) {
    slot.material = Material::Instantiate(*slot.material);
    slot.instanced = true;
  }
  return slot.material;
}

}  // namespace engine
