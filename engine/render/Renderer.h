#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything drawn. Enabled means drawn (while the object is active). Each slot holds a
// shared material, which several renderers may hold, until GetMaterial or SetMaterial gives the
// renderer its own instance in that slot.
class Renderer : public Component {
 public:
  // Drawn this frame: enabled and on an active object.
  bool IsVisible() const { return IsActiveAndEnabled(); }

  // Slot 0. The shared material may be null.
  MaterialPtr GetSharedMaterial() const;
  // Puts a shared material in slot 0; the renderer no longer owns an instance there.
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own instance of slot 0: a copy of the shared material made on first use
  // (null while slot 0 is empty).
  MaterialPtr GetMaterial();
  // Gives slot 0 an instance of material for this renderer alone.
  void SetMaterial(const MaterialPtr& material);

  size_t MaterialCount() const { return _slots.size(); }
  std::vector<MaterialPtr> GetSharedMaterials() const;
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  // Instances of every slot, made on first use as GetMaterial does.
  std::vector<MaterialPtr> GetMaterials();

  // Whether slot 0 holds this renderer's own instance.
  bool HasMaterialInstance() const { return !_slots.empty() && _slots.front().instanced; }

 private:
  struct Slot {
    MaterialPtr material;
    bool instanced = false;
  };
  MaterialPtr InstanceOf(Slot& slot);

  std::vector<Slot> _slots;
};

}  // namespace engine
