#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {

// The rectangle of a user-interface element, laid out in its parent's rectangle.
//
// Anchors (fractions of the parent's rectangle) fix the area the element hangs from; the size is
// that area plus the size delta; the pivot (fraction of the own rectangle) is the point that the
// anchored position places, relative to the anchor reference point (the point between the
// anchors, weighted by the pivot). The object's local position is always
//   local.xy = anchor reference point + anchored position,
// so code that moves the transform directly (parking a panel at y 5000) moves the anchored
// position too. Changing anchors, pivot or size keeps the anchored positions of this element
// and of its descendants.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 GetAnchorMin() const { return _anchorMin; }
  Vector2 GetAnchorMax() const { return _anchorMax; }
  void SetAnchorMin(const Vector2& anchor) { SetAnchors(anchor, _anchorMax); }
  void SetAnchorMax(const Vector2& anchor) { SetAnchors(_anchorMin, anchor); }
  void SetAnchors(const Vector2& min, const Vector2& max);
  Vector2 GetPivot() const { return _pivot; }
  void SetPivot(const Vector2& pivot);
  Vector2 GetSizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(const Vector2& size);
  // Sets the size along one axis whatever the anchors are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  Vector2 GetAnchoredPosition() const;
  void SetAnchoredPosition(const Vector2& position);
  Vector3 GetAnchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vector3& position);

  // The rectangle in the element's own local space (the pivot is the origin).
  Rect GetRect() const;
  // Lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // The rectangle of the parent object; null when the parent has none (a root).
  RectTransform* GetParentRect() const;

 private:
  Vector2 AnchorReference() const;
  template <class Change>
  void ChangeLayout(Change&& change);

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100, 100};
};

}  // namespace engine
