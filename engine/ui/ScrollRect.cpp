/*
 * Moves a content rectangle behind a viewport, by drag or by normalized position. Measurements are
 * taken in the viewport's local space, where ContentBounds and ViewBounds can be subtracted
 * directly. A drag remembers where pointer and content started, and OnDrag places the content from
 * those. LateUpdate finds changes by comparing snapshots, so the code that moves the content does
 * not report them itself.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

float Component2(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
void SetComponent2(Vector2& v, int axis, float value) {
  (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
  _content = content;
  // A fresh snapshot keeps the swap itself from being reported as a scroll by the next LateUpdate.
  _previous = Snapshot();
}

RectTransform* ScrollRect::GetViewport() const {
  return _viewport ? _viewport.Get() : GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* viewport = GetViewport();
  return viewport ? viewport->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* content = _content.Get();
  RectTransform* viewport = GetViewport();
  if (!content || !viewport) return {};
  Vector2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
  for (const Vector3& corner : content->GetWorldCorners()) {
    Vector3 p = viewport->GetTransform().InverseTransformPoint(corner);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  Rect bounds{low.x, low.y, high.x - low.x, high.y - low.y};
  Rect view = ViewBounds();
  Vector2 pivot = content->GetPivot();
  for (int axis = 0; axis < 2; ++axis) {
    // Content smaller than the view is grown to the view's size, split by its pivot. With a view
    // of 300, content of 200 and pivot 0.5, excess is 100: x drops by 50 and the width becomes
    // 300.
    float excess = Component2(view.Size(), axis) - Component2(bounds.Size(), axis);
    if (excess <= 0) continue;
    if (axis == 0) {
      bounds.x -= excess * pivot.x;
      bounds.width += excess;
    } else {
      bounds.y -= excess * pivot.y;
      bounds.height += excess;
    }
  }
  return bounds;
}

Vector2 ScrollRect::GetNormalizedPosition() const {
  Rect content = ContentBounds();
  Rect view = ViewBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Component2(content.Size(), axis) - Component2(view.Size(), axis);
    float past = Component2(view.Min(), axis) - Component2(content.Min(), axis);
    // With content of 500 and a view of 200, 300 is hidden; content starting 150 below the view's
    // edge gives 150 / 300 = 0.5. With nothing hidden the division is avoided and the result is 0
    // or 1.
    SetComponent2(out, axis, hidden > 0 ? past / hidden : (past > 0 ? 1.0f : 0.0f));
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = _content.Get();
  if (!content) return;
  Rect bounds = ContentBounds();
  Rect view = ViewBounds();
  float hidden = Component2(bounds.Size(), axis) - Component2(view.Size(), axis);
  // The inverse of GetNormalizedPosition: 0.5 of 300 hidden puts the content's lower edge 150
  // below the view's.
  float wantedMin = Component2(view.Min(), axis) - std::clamp(value, 0.0f, 1.0f) * std::max(hidden, 0.0f);
  Vector2 anchored = content->GetAnchoredPosition();
  SetComponent2(anchored, axis, Component2(anchored, axis) + wantedMin - Component2(bounds.Min(), axis));
  content->SetAnchoredPosition(anchored);
}

Vector2 ScrollRect::OffsetIntoBounds() const {
  Rect content = ContentBounds();
  Rect view = ViewBounds();
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? _horizontal : _vertical)) continue;
    // A negative low is a gap at the lower or left edge, a positive high one at the upper or
    // right. Content from 30 to 530 in a view from 0 to 200 gives low -30, which moves it back by
    // 30.
    float low = Component2(view.Min(), axis) - Component2(content.Min(), axis);
    float high = Component2(view.Max(), axis) - Component2(content.Max(), axis);
    if (low < 0)
      SetComponent2(offset, axis, low);
    else if (high > 0)
      SetComponent2(offset, axis, high);
  }
  return offset;
}

std::optional<Vector2> ScrollRect::PointerInViewport(const PointerEventData& eventData,
                                                     const Vector2& screenPoint) const {
  RectTransform* viewport = GetViewport();
  if (!viewport) return std::nullopt;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, screenPoint,
                                                                  eventData.pressEventCamera.Get());
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  // From the press, so the move that crossed the drag threshold is not lost.
  std::optional<Vector2> pointer = PointerInViewport(eventData, eventData.pressPosition);
  if (!pointer || !_content) return;
  _dragging = true;
  _pointerStart = *pointer;
  _contentStart = _content->GetAnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!_dragging || !_content) return;
  std::optional<Vector2> pointer = PointerInViewport(eventData, eventData.position);
  if (!pointer) return;
  // Measured from the start of the drag, not added up per move, so a clamped move leaves no error
  // in later ones.
  Vector2 moved = *pointer - _pointerStart;
  Vector2 position = _contentStart;
  if (_horizontal) position.x += moved.x;
  if (_vertical) position.y += moved.y;
  // The free position is applied first because OffsetIntoBounds measures the content where it
  // stands.
  _content->SetAnchoredPosition(position);
  if (_movementType == MovementType::Clamped) _content->SetAnchoredPosition(position + OffsetIntoBounds());
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
  _dragging = false;
  if (_movementType == MovementType::Unrestricted || !_content) return;
  _content->SetAnchoredPosition(_content->GetAnchoredPosition() + OffsetIntoBounds());
}

ScrollRect::State ScrollRect::Snapshot() const {
  RectTransform* content = _content.Get();
  if (!content) return {};
  return {content->GetAnchoredPosition(), content->GetRect().Size(), ViewBounds().Size()};
}

void ScrollRect::LateUpdate() {
  State now = Snapshot();
  if (now == _previous) return;
  // Saved before the event, so a listener that moves the content is noticed by the next
  // LateUpdate.
  _previous = now;
  _onValueChanged.Invoke(GetNormalizedPosition());
}

}  // namespace engine
