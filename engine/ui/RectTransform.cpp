/*
 * Works out rectangles on demand by walking up the parent chain: anchors, pivot and size delta are
 * stored, while the anchored position is derived from the transform's local position. Sizes do not
 * depend on positions. Setters that change the layout go through ChangeLayout, which notes the
 * anchored positions of the element and its descendants, makes the change and puts them back.
 */
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

Vector2 Lerp2(const Vector2& a, const Vector2& b, const Vector2& t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// Stops at a child without a RectTransform: nothing below such a child is laid out from this
// element, so the change cannot shift its anchored position.
void CollectWithDescendants(RectTransform& root, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  out.emplace_back(&root, root.GetAnchoredPosition());
  for (Transform* child : root.GetTransform().Children()) {
    if (auto* rect = child->GetGameObject().GetComponent<RectTransform>()) CollectWithDescendants(*rect, out);
  }
}

}  // namespace

RectTransform* RectTransform::GetParentRect() const {
  Transform* parent = GetTransform().Parent();
  return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::GetRect() const {
  RectTransform* parent = GetParentRect();
  Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2{};
  // A parent 400 wide with anchors 0.25 and 0.75 gives 200, and a size delta of 20 makes 220; with
  // pivot 0.5, x is -110. Without a parent rectangle the size is the size delta alone.
  Vector2 size{parentSize.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
               parentSize.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* parent = GetParentRect();
  if (!parent) return {};
  Rect area = parent->GetRect();
  // For a parent running from -200 to 200, anchors 0 and 0.5 with pivot 0.5 weigh 0.25, so the
  // reference x is -200 + 400 * 0.25 = -100.
  Vector2 weights = Lerp2(_anchorMin, _anchorMax, _pivot);
  return {area.x + area.width * weights.x, area.y + area.height * weights.y};
}

Vector2 RectTransform::GetAnchoredPosition() const {
  const Vector3& local = GetTransform().LocalPosition();
  Vector2 reference = AnchorReference();
  return {local.x - reference.x, local.y - reference.y};
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
  Vector2 reference = AnchorReference();
  const Vector3& local = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({reference.x + position.x, reference.y + position.y, local.z});
}

Vector3 RectTransform::GetAnchoredPosition3D() const {
  Vector2 anchored = GetAnchoredPosition();
  return {anchored.x, anchored.y, GetTransform().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
  Vector2 reference = AnchorReference();
  GetTransform().SetLocalPosition({reference.x + position.x, reference.y + position.y, position.z});
}

template <class Change>
void RectTransform::ChangeLayout(Change&& change) {
  std::vector<std::pair<RectTransform*, Vector2>> kept;
  // Must come before the change: anchored positions are computed from the current layout, so read
  // afterwards they would already be shifted.
  CollectWithDescendants(*this, kept);
  change();
  for (auto& [rect, anchored] : kept) rect->SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  if (min == _anchorMin && max == _anchorMax) return;
  ChangeLayout([&] {
    _anchorMin = min;
    _anchorMax = max;
  });
}

void RectTransform::SetPivot(const Vector2& pivot) {
  if (pivot == _pivot) return;
  ChangeLayout([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(const Vector2& size) {
  if (size == _sizeDelta) return;
  ChangeLayout([&] { _sizeDelta = size; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* parent = GetParentRect();
  Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2{};
  Vector2 delta = _sizeDelta;
  if (axis == Axis::Horizontal) {
    // Solves the sum in GetRect for the delta: a width of 300 in a parent of 400 with anchors 0.5
    // apart needs 300 - 200 = 100.
    delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
  } else {
    delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
  }
  SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = GetRect();
  return {Vector3{r.XMin(), r.YMin(), 0}, Vector3{r.XMin(), r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0},
          Vector3{r.XMax(), r.YMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& corner : corners) corner = GetTransform().TransformPoint(corner);
  return corners;
}

}  // namespace engine
