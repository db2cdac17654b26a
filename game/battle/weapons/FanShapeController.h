#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

// Builds the attack area's fan mesh on its object: an apex at the origin and an arc point every
// 5 degrees across the opening, facing +z. The object's mesh filter draws it and its mesh collider
// (the area's trigger) takes the same points.
class FanShapeController : public engine::Component {
 public:
  static constexpr int _degreesPerArcPoint = 5;

  // angle in whole degrees; an angle that is not a multiple of 5 is covered up to its last whole step.
  void CreateFanShape(int angle, float range);

  // The mesh of angle and range, as CreateFanShape gives it to the object.
  static engine::MeshPtr BuildFanMesh(int angle, float range);
};
