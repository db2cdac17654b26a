/*
 * Checks how local poses combine into world poses, what changes when a transform gets another
 * parent, and which requests leave it as it was. Parent and child start out unlinked, and the
 * tests join them as needed. The second argument of SetParent decides what is kept: by default the
 * world pose, with false the local one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/testkit/core/SimulatedWorld.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

class TransformTest : public testing::Test {
 protected:
  testkit::SimulatedWorld sim;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
};

TEST_F(TransformTest, WorldPoseThroughTheHierarchy) {
  auto& p = parent->GetTransform();
  auto& c = child->GetTransform();
  p.SetPosition({10, 0, 0});
  p.SetRotation(Quaternion::Euler(0, 90, 0));
  p.SetLocalScale({2, 2, 2});
  c.SetParent(&p, false);
  // Scale applies first, then rotation, then position: (0,0,1) becomes (0,0,2), then (2,0,0), then
  // (12,0,0).
  c.SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(Vector3::Approximately(c.Position(), {12, 0, 0}));  // +z turned to +x, doubled
  EXPECT_TRUE(Vector3::Approximately(c.Forward(), {1, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(p.InverseTransformPoint(c.Position()), {0, 0, 1}));
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
  auto& p = parent->GetTransform();
  auto& c = child->GetTransform();
  p.SetPosition({5, 0, 0});
  c.SetPosition({1, 1, 1});
  c.SetParent(&p);
  EXPECT_TRUE(Vector3::Approximately(c.Position(), {1, 1, 1}));
  // The world position stays at x = 1, so the local x becomes 1 - 5 = -4.
  EXPECT_TRUE(Vector3::Approximately(c.LocalPosition(), {-4, 1, 1}));
  // With false the local values stay, so (-4,1,1) is now read as the world position. Joining the
  // parent again the same way gives -4 + 5 = 1.
  c.SetParent(nullptr, false);
  EXPECT_TRUE(Vector3::Approximately(c.Position(), {-4, 1, 1}));
  c.SetParent(&p, false);
  EXPECT_TRUE(Vector3::Approximately(c.Position(), {1, 1, 1}));
}

TEST_F(TransformTest, RefusesCycles) {
  auto& p = parent->GetTransform();
  auto& c = child->GetTransform();
  c.SetParent(&p);
  p.SetParent(&c);
  // The second call would put the parent below its own child. It is refused and the first link
  // stays intact.
  EXPECT_EQ(p.Parent(), nullptr);
  EXPECT_EQ(c.Parent(), &p);
}

TEST_F(TransformTest, ZeroForwardKeepsTheRotation) {
  auto& c = child->GetTransform();
  c.SetRotation(Quaternion::Euler(0, 45, 0));
  // A zero vector and a look at its own position both give no direction, so the 45 degree yaw must
  // remain.
  c.SetForward({0, 0, 0});
  c.LookAt(c.Position());
  EXPECT_TRUE(Quaternion::Approximately(c.Rotation(), Quaternion::Euler(0, 45, 0)));
}

TEST_F(TransformTest, SiblingOrder) {
  auto& p = parent->GetTransform();
  GameObject* second = GameObject::Create("Second");
  child->GetTransform().SetParent(&p);
  second->GetTransform().SetParent(&p);
  // Children are numbered from 0 in the order they were attached, until one is moved.
  EXPECT_EQ(second->GetTransform().GetSiblingIndex(), 1u);
  second->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0), &second->GetTransform());
}

}  // namespace
