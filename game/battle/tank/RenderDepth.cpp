/*
 * Requests depth and normals from the object's camera on enabling; without a camera it only logs.
 */
#include "game/battle/tank/RenderDepth.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

void RenderDepth::OnEnable() {
  engine::Log::Info("ddd");
  if (auto* camera = GetComponent<engine::Camera>())
    camera->SetDepthTextureMode(engine::DepthTextureMode::DepthNormals);
}
