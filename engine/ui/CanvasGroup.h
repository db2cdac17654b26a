#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Settings shared by a subtree: alpha multiplies the alpha of every graphic below; an
// interactable of false makes every widget below non-interactable; blocksRaycasts of false
// lets touches pass through every graphic below. Groups combine up the hierarchy until one
// that ignores its parents' groups.
class CanvasGroup : public Component {
 public:
  float GetAlpha() const { return _alpha; }
  // Clamped to [0, 1]; NaN reads as 0.
  void SetAlpha(float alpha);
  bool IsInteractable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool GetBlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  bool GetIgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

  // What the enabled groups on the object and above it allow.
  static bool AllowsRaycasts(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static float CombinedAlpha(const GameObject& object);

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
