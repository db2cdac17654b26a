#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A scroll view: a drag moves the content rectangle inside the viewport rectangle (its own
// rectangle unless set), following the finger from where it went down. The content is expected to be a child
// of the viewport at scale 1. Normalised positions run from 0 (bottom / left end) to 1 (top / right end).
// Elastic content may be dragged past its ends and springs back (at once, headless) when the drag ends;
// clamped content never leaves them. Value-changed listeners hear the normalised position after every frame
// in which the content moved or changed size, whoever moved it.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* GetContent() const { return _content.Get(); }
  void SetContent(RectTransform* content);
  RectTransform* GetViewport() const;
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }
  bool IsHorizontal() const { return _horizontal; }
  void SetHorizontal(bool on) { _horizontal = on; }
  bool IsVertical() const { return _vertical; }
  void SetVertical(bool on) { _vertical = on; }
  MovementType GetMovementType() const { return _movementType; }
  void SetMovementType(MovementType type) { _movementType = type; }

  Vector2 GetNormalizedPosition() const;
  float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
  float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  bool IsDragging() const { return _dragging; }

  UiEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override { _previous = Snapshot(); }
  void LateUpdate() override;

 private:
  struct State {
    Vector2 position;
    Vector2 contentSize;
    Vector2 viewSize;
    bool operator==(const State&) const = default;
  };

  State Snapshot() const;
  // Content bounds in viewport space, grown to the view's size when smaller (keeping the
  // content's pivot in place), as the position rules need them.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  // How far the content must move to sit within its ends.
  Vector2 OffsetIntoBounds() const;
  void SetNormalizedPosition(float value, int axis);
  std::optional<Vector2> PointerInViewport(const PointerEventData& eventData,
                                           const Vector2& screenPoint) const;

  Handle<RectTransform> _content;
  Handle<RectTransform> _viewport;
  bool _horizontal = true;
  bool _vertical = true;
  MovementType _movementType = MovementType::Elastic;
  bool _dragging = false;
  Vector2 _pointerStart;
  Vector2 _contentStart;
  State _previous;
  UiEvent<Vector2> _onValueChanged;
};

}  // namespace engine
