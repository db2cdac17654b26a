#pragma once

#include "engine/physics/bullet/BodyRecord.h"

namespace engine::physicsimpl {

// Gives a body's Bullet object the settings of its rigid body: kinematic or dynamic (mass and inertia of its
// compound), gravity, frozen axes. The object must be out of the Bullet world while this runs.
void ApplyBodySettings(BodyRecord& body);

}  // namespace engine::physicsimpl
