#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the particles of the ParticleSystem on the same object.
class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
