/*
 * Combines group settings from an object up through its parents. ForEachGroup does the walk, and
 * each query passes a visitor that either stops at the first refusal or multiplies alphas.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Visits the enabled groups from the object upwards until one ignores its parents; the
// visitor returns false to stop early.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit&& visit) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
      // A disabled group is skipped entirely, so its ignore flag does not end the walk either.
      if (!group->IsEnabled()) continue;
      if (!visit(*group)) return;
      // Acted on only after the loop, so other groups on the same object still count.
      stop = stop || group->GetIgnoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  _alpha = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { return allowed = group.GetBlocksRaycasts(); });
  return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { return allowed = group.IsInteractable(); });
  return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
  // Stays 1 without groups; 0.5 below 0.5 gives 0.25.
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    alpha *= group.GetAlpha();
    return true;
  });
  return alpha;
}

}  // namespace engine
