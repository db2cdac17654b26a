#pragma once

#include "engine/core/Component.h"

// A grid tool marker: touching any scenery switches its renderer off, which marks its node blocked.
class PathFindingNodeController : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void HideMarker();
};
