#pragma once

#include "engine/core/Component.h"

// Switches the camera on its object to rendering a depth-and-normals texture while enabled.
class RenderDepth : public engine::Component {
 protected:
  void OnEnable() override;
};
