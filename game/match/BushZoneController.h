#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace engine {
class Renderer;
}

// A bush tanks hide in (a trigger tagged "BushZoneTag"): tanks in bushes of one id see each other.
// The local tank's bush shows its see-through look.
class BushZoneController : public engine::Component {
 public:
  BushZoneController(int bushZoneId, engine::MaterialPtr normalStateMaterial,
                     engine::MaterialPtr hideStateMaterial);

  int GetBushZoneId() const { return _bushZoneId; }
  void SetHideState();
  void SetNormalState();
  bool GetIsHideState() const { return _isHideState; }

 protected:
  void Awake() override;

 private:
  void SetMaterial(const engine::MaterialPtr& material);

  int _bushZoneId;
  std::vector<engine::Handle<engine::Renderer>> _renderers;
  engine::MaterialPtr _normalStateMaterial;
  engine::MaterialPtr _hideStateMaterial;
  bool _isHideState = false;
};
