#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a game object in its parent's frame, and its place in the
// hierarchy. Parent and child links are kept consistent by the world: an object's children
// go with it when it is destroyed.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return _owner; }

  Transform* Parent() const { return _parent; }
  // Keeps the world pose by default; false keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  bool IsChildOf(const Transform& other) const;
  size_t ChildCount() const { return _children.size(); }
  Transform* GetChild(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  const std::vector<Transform*>& Children() const { return _children; }
  // A child by name, or a descendant by a "a/b/c" path; null when absent.
  Transform* Find(std::string_view path) const;
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  const Vector3& LocalPosition() const { return _localPosition; }
  const Quaternion& LocalRotation() const { return _localRotation; }
  const Vector3& LocalScale() const { return _localScale; }
  void SetLocalPosition(const Vector3& position);
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalScale(const Vector3& scale);
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  // A zero direction keeps the current rotation.
  void SetForward(const Vector3& direction);
  void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3::Up());
  void Translate(const Vector3& offset, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;

  // Grows whenever this transform's own values change (physics uses it to spot teleports).
  uint64_t ChangeCount() const { return _changes; }

 private:
  friend class World;
  void Detach();
  void Changed();

  GameObject& _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
  uint64_t _changes = 0;
};

}  // namespace engine
