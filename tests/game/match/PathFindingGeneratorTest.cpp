/*
 * Taps the generator's G and H keys in a simulated world, then reads back the grid file it writes.
 * One marker's renderer is switched off between the two taps, so the saved grid has to show that
 * node, and no other, as blocked. The path runs from scene objects to raw bytes, to decoded text,
 * to the parsed walkable grid.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/PathFindingGeneratorController.h"
#include "game/match/PathFindingNodeController.h"
#include "game/match/PathGridText.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace {

// G lays the 3,364 markers; H writes a UTF-16 grid of the visible ones, says so and clears them.
TEST(PathFindingGenerator, KeysLayMarkersAndSaveTheVisibleOnes) {
  testkit::SimulatedWorld world;
  engine::World& w = world.World();
  w.Templates().Register("Prefabs/PathNode", [&w] {
    engine::GameObject* marker = w.CreateGameObject("PathNode");
    marker->AddComponent<engine::MeshRenderer>();
    marker->AddComponent<PathFindingNodeController>();
    return marker;
  });
  const auto file = std::filesystem::path(testing::TempDir()) / "gridtool_test" / "CrownMap.txt";
  // Removes the folder as well as the file, so the bytes read below come from this run and the
  // save starts without its directory.
  std::filesystem::remove_all(file.parent_path());
  engine::GameObject* tool = w.CreateGameObject("PathFindingGenerator");
  tool->AddComponent<PathFindingGeneratorController>("Prefabs/PathNode", file);
  auto& input = w.Service<engine::Input>();

  input.TapKey(engine::KeyCode::G);
  world.Step(3);
  engine::Transform* marker = tool->GetTransform().Find("Node_3_5");
  ASSERT_NE(marker, nullptr);
  // Node (3, 5) lies at x = 3 - 28.5 = -25.5 and z = 28.5 - 5 = 23.5: x grows with the first
  // index, while z falls as the second grows.
  EXPECT_FLOAT_EQ(marker->LocalPosition().x, 3 - 28.5f);
  EXPECT_FLOAT_EQ(marker->LocalPosition().y, 0.6f);
  EXPECT_FLOAT_EQ(marker->LocalPosition().z, 28.5f - 5);
  ASSERT_NE(tool->GetTransform().Find("Node_57_57"), nullptr);
  marker->GetGameObject().GetComponent<engine::MeshRenderer>()->SetEnabled(false);  // as scenery would

  engine::LogCapture log;
  input.TapKey(engine::KeyCode::H);
  world.Step(3);
  EXPECT_TRUE(log.Contains("Save Success"));
  EXPECT_EQ(tool->GetTransform().Find("Node_3_5"), nullptr);

  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // FF FE is the byte order mark of little-endian UTF-16. The binary stream keeps it and the
  // "\r\n" endings unchanged.
  ASSERT_EQ(bytes.str().substr(0, 2), "\xFF\xFE");
  const auto text = engine::Resources::DecodeText(bytes.str());
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->ends_with("1\r\n"));
  const auto walkable = PathGridText::Parse(*text);
  ASSERT_TRUE(walkable);
  for (int i = 0; i < PathGridGeometry::kNodeCount; ++i) {
    ASSERT_EQ((*walkable)[i], i != PathGridGeometry::Index(3, 5)) << i;
  }
}

}  // namespace
