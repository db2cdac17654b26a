/*
 * Finds the graphics under a screen point, nearest the eye first. The active hierarchy is walked
 * into a drawing-order list, and each touchable graphic on a drawn canvas that contains the point
 * becomes a candidate with a sort key. Rectangles are tested as they stand, so the layout has to
 * be current before a call. Each call walks the hierarchy again.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <tuple>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// The key compares from left to right: overlay flag, camera depth, sorting order, then drawing
// index.
struct Candidate {
  UiRaycastHit hit;
  std::tuple<int, float, int, size_t> order;  // larger is nearer the eye
};

// Objects in drawing order: roots in creation order, each followed by its children depth first.
void CollectInDrawingOrder(GameObject& object, std::vector<GameObject*>& out) {
  // Returning here leaves out the whole subtree, not just this object.
  if (object.IsDestroying() || !object.ActiveInHierarchy()) return;
  out.push_back(&object);
  for (Transform* child : object.GetTransform().Children())
    CollectInDrawingOrder(child->GetGameObject(), out);
}

bool IsTouchable(const Graphic& graphic) {
  return graphic.IsRaycastTarget() && !graphic.IsDestroying() && graphic.IsActiveAndEnabled() &&
         CanvasGroup::AllowsRaycasts(graphic.GetGameObject());
}

}  // namespace

std::vector<UiRaycastHit> UiRaycaster::RaycastAll(World& world, const Vector2& screenPoint) {
  std::vector<GameObject*> drawingOrder;
  for (const auto& object : world.Objects()) {
    if (!object->GetTransform().Parent()) CollectInDrawingOrder(*object, drawingOrder);
  }
  std::vector<Candidate> candidates;
  for (size_t index = 0; index < drawingOrder.size(); ++index) {
    for (Graphic* graphic : drawingOrder[index]->GetComponents<Graphic>()) {
      if (!IsTouchable(*graphic)) continue;
      Canvas* canvas = graphic->GetCanvas();
      RectTransform* rect = graphic->GetRectTransform();
      if (!canvas || !rect || !canvas->IsDrawn()) continue;
      Canvas* root = canvas->GetRootCanvas();
      Camera* camera = root->EventCamera();
      if (!RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera)) continue;
      // A root canvas without an event camera beats those with one, whatever follows in the key:
      // {1, 0, 0, 3} sorts ahead of {0, 5, 10, 40}.
      int overlay = camera ? 0 : 1;
      float depth = camera ? camera->GetDepth() : 0.0f;
      candidates.push_back({{graphic, camera}, {overlay, depth, canvas->EffectiveSortingOrder(), index}});
    }
  }
  // Graphics on one object share an index and can tie completely; the stable sort keeps them in
  // component order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.order > b.order; });
  std::vector<UiRaycastHit> hits;
  hits.reserve(candidates.size());
  for (const Candidate& c : candidates) hits.push_back(c.hit);
  return hits;
}

GameObject* UiRaycaster::Topmost(World& world, const Vector2& screenPoint) {
  std::vector<UiRaycastHit> hits = RaycastAll(world, screenPoint);
  // Null when no touchable graphic lies under the point.
  return hits.empty() ? nullptr : &hits.front().graphic->GetGameObject();
}

}  // namespace engine
