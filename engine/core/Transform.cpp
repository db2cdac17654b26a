/*
 * Keeps each transform's local pose and its links to parent and children, and derives world values
 * by walking up the parents on demand. Nothing is cached, so moving a parent moves its descendants
 * without touching them, and their change counts stay as they were. World setters convert into the
 * parent's frame and go through the local setters, which count the change. SetParent relinks both
 * sides and then tells the world, since the new parent can alter whether the object is active.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
Vector3 SafeDivide(const Vector3& v, const Vector3& by) {
  // A zero scale has no inverse, so that axis becomes 0 instead of infinity or NaN: (6, 4, 2) by
  // (2, 0, 1) gives (3, 0, 2).
  auto part = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {part(v.x, by.x), part(v.y, by.y), part(v.z, by.z)};
}
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
  // The world pose must be read while the old parent is still linked.
  Vector3 position = Position();
  Quaternion rotation = Rotation();
  Vector3 scale = LossyScale();
  Detach();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  if (worldPositionStays) {
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
    _localRotation = parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation;
    _localScale = parent ? SafeDivide(scale, parent->LossyScale()) : scale;
  }
  Changed();
  _owner.GetWorld().OnParentChanged(_owner);
}

void Transform::Changed() {
  ++_changes;
  _owner.GetWorld().CountTransformChange();
}

void Transform::Detach() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  // The walk begins at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == &other) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    // For "a/b" the first pass looks for "a" among the direct children and the second for "b"
    // below it. The first sibling with a matching name wins, without backtracking, and an empty
    // path gives null.
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->_children) {
      if (child->_owner.GetName() == name) {
        next = child;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

size_t Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& siblings = _parent->_children;
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Larger
  // values are clamped to the end.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(_parent->_children.size());
}

void Transform::SetLocalPosition(const Vector3& position) {
  _localPosition = position;
  Changed();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  _localRotation = rotation.Normalized();
  Changed();
}

void Transform::SetLocalScale(const Vector3& scale) {
  _localScale = scale;
  Changed();
}

Vector3 Transform::Position() const {
  return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::Rotation() const {
  return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

Vector3 Transform::LossyScale() const {
  return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(const Vector3& position) {
  // Only the parent's frame is undone here, because the local position is expressed in it.
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
  SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::SetForward(const Vector3& direction) {
  // A zero direction has no heading to look along.
  if (direction.Normalized() == Vector3::Zero()) return;
  SetRotation(Quaternion::LookRotation(direction));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 direction = worldPoint - Position();
  if (direction.Normalized() == Vector3::Zero()) return;
  SetRotation(Quaternion::LookRotation(direction, up));
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
  // A Self offset is rotated but not scaled, so its length stays in world units.
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion delta = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(_localRotation * delta);
  } else {
    SetRotation(delta * Rotation());
  }
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotation, then offset, one level at a time up to the root. With scale 2 and
  // position 1, unrotated, local 3 becomes 7.
  Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
  return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  // Undoes the same steps in reverse, after the ancestors have undone theirs: 7 minus 1, over 2,
  // is 3 again.
  return SafeDivide(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return Quaternion::Inverse(Rotation()) * world;
}

}  // namespace engine
