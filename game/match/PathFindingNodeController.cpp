/*
 * Solid and trigger contacts both end in a disabled renderer, which the grid tool later saves as
 * "0".
 */
#include "game/match/PathFindingNodeController.h"

#include "engine/render/Renderer.h"

void PathFindingNodeController::OnCollisionEnter(const engine::Collision&) {
  HideMarker();
}

void PathFindingNodeController::OnTriggerEnter(engine::Collider&) {
  HideMarker();
}

void PathFindingNodeController::HideMarker() {
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}
