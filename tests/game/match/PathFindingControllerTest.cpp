/*
 * Tests the path finder on a 58 by 58 grid of walkable and blocked nodes, first the search and
 * then the loading of the grid. The search tests hand the fixture a grid, call PathFind and
 * compare results such as the path, its cost and the number of expanded nodes. The loading tests
 * feed odd tokens straight to LoadGrid or write files under a temporary content root, then ask
 * GetIsClearNode what was read. The content root is shared by the process, so tests that change it
 * put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "tests/game/match/PathFinderFixture.h"

namespace {

using Node = PathFinderFixture::Node;

struct SearchCase {
  const char* name;
  std::vector<Node> blocked;
  Node start, goal;
  bool found;
  std::vector<Node> path;  // checked when found
  // Nodes the search expanded: the start counts and the goal does not, so a goal next to the start
  // gives 1.
  int callCount;
  int goalCost;  // g of the path's last node, when found
};

class PathFindingSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(PathFindingSearch, FindsTheStatedPath) {
  const SearchCase& c = GetParam();
  PathFinderFixture fixture;
  fixture.Load(PathFinderFixture::OpenGrid(c.blocked));
  engine::LogCapture log;
  // A wrong result ends the test here, before back() below is called on a path that a failed
  // search leaves empty.
  ASSERT_EQ(fixture.finder.PathFind(c.start.first, c.start.second, c.goal.first, c.goal.second), c.found);
  EXPECT_EQ(fixture.finder.CallCount(), c.callCount);
  if (c.found) {
    EXPECT_EQ(fixture.Path(), c.path);
    EXPECT_EQ(fixture.finder.PathList().back()->_g, c.goalCost);
    EXPECT_FALSE(log.Contains("Path Find Failed"));
  } else {
    EXPECT_TRUE(fixture.Path().empty());
  }
}

// The walled-off pocket: node (30, 30) inside a ring of blocked nodes.
const std::vector<Node> kRing = {{29, 29}, {30, 29}, {31, 29}, {29, 30},
                                 {31, 30}, {29, 31}, {30, 31}, {31, 31}};

// A diagonal step is refused when either node beside it is blocked: from (10, 10) to (11, 11) the
// path then takes two straight steps, costing 20 and not 14. The goal (80, 3) lies outside the
// grid and is pulled to x = 57, the last column, so three steps from (54, 3) cost 30. The run
// along the wall shows that blocked nodes beside a straight step do not hinder it.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, PathFindingSearch,
    testing::Values(
        SearchCase{"OrthogonalNeighbourOneExpansion", {}, {10, 10}, {11, 10}, true, {{11, 10}}, 1, 10},
        SearchCase{"DiagonalCosts14", {}, {10, 10}, {11, 11}, true, {{11, 11}}, 1, 14},
        SearchCase{"DiagonalRefusedPastBlockedSide",
                   {{11, 10}},
                   {10, 10},
                   {11, 11},
                   true,
                   {{10, 11}, {11, 11}},
                   2,
                   20},
        SearchCase{"DiagonalRefusedPastOtherSide",
                   {{10, 11}},
                   {10, 10},
                   {11, 11},
                   true,
                   {{11, 10}, {11, 11}},
                   2,
                   20},
        SearchCase{
            "GoalBeyondArenaAimsAtBorder", {}, {54, 3}, {80, 3}, true, {{55, 3}, {56, 3}, {57, 3}}, 3, 30},
        SearchCase{"StraightRunAlongWall",
                   {{5, 4}, {6, 4}, {7, 4}},
                   {4, 5},
                   {8, 5},
                   true,
                   {{5, 5}, {6, 5}, {7, 5}, {8, 5}},
                   4,
                   40}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(PathFindingController, WalledOffGoalExpandsEveryReachableNodeOnce) {
  PathFinderFixture fixture;
  fixture.Load(PathFinderFixture::OpenGrid(kRing));
  engine::LogCapture log;
  EXPECT_FALSE(fixture.finder.PathFind(3, 4, 30, 30));
  // The grid has 58 * 58 = 3364 nodes. The 8 ring nodes are blocked and the pocket inside cannot
  // be entered, so 9 drop out and 3355 remain, the start included.
  const int reachable = PathGridGeometry::kNodeCount - 9;
  EXPECT_EQ(fixture.finder.CallCount(), reachable);
  EXPECT_TRUE(fixture.Path().empty());
  EXPECT_EQ(fixture.finder.GetNearestPathNode(), nullptr);
  EXPECT_TRUE(log.Contains("Path Find Failed Call Count : " + std::to_string(reachable) + "\t3 4 || 30 30"));
}

TEST(PathFindingController, SameNodeAfterClampingKeepsThePreviousPath) {
  PathFinderFixture fixture;
  fixture.Load(PathFinderFixture::OpenGrid());
  ASSERT_TRUE(fixture.finder.PathFind(0, 0, 3, 0));
  const PathNode* nearest = fixture.finder.GetNearestPathNode();
  // Both ends are clamped to (0, 0), so there is nothing to search. PathFind returns false here
  // without dropping the old path, so a false result alone does not mean the path is empty.
  EXPECT_FALSE(fixture.finder.PathFind(-5, 0, 0, -9));
  EXPECT_EQ(fixture.finder.GetNearestPathNode(), nearest);
  EXPECT_EQ(fixture.Path(), (std::vector<Node>{{1, 0}, {2, 0}, {3, 0}}));
}

TEST(PathFindingController, BlockedGoalWhoseOnlyClearNeighbourIsTheStartKeepsThePath) {
  PathFinderFixture fixture;
  // (0, 0) blocked in the corner; of its three neighbours only the start (1, 0) is walkable.
  fixture.Load(PathFinderFixture::OpenGrid({{0, 0}, {0, 1}, {1, 1}}));
  ASSERT_TRUE(fixture.finder.PathFind(5, 5, 5, 7));
  // A blocked goal is swapped for a clear neighbour. Here that could only be the start itself, so
  // the call ends as it does when start and goal are the same node.
  EXPECT_FALSE(fixture.finder.PathFind(1, 0, 0, 0));
  EXPECT_EQ(fixture.Path(), (std::vector<Node>{{5, 6}, {5, 7}}));
}

TEST(PathFindingController, BlockedGoalTakesARandomClearNeighbour) {
  PathFinderFixture fixture;
  fixture.Load(PathFinderFixture::OpenGrid({{20, 20}}));
  std::set<Node> goals;
  // The seeds vary the choice of neighbour. The larger of the two coordinate distances must be
  // exactly 1, which rules out the blocked goal itself, and 64 draws are enough to hit all 8
  // neighbours.
  for (uint32_t seed = 0; seed < 64; ++seed) {
    engine::Random::InitState(seed);
    ASSERT_TRUE(fixture.finder.PathFind(10, 20, 20, 20));
    const Node goal = fixture.Path().back();
    EXPECT_EQ(std::max(std::abs(goal.first - 20), std::abs(goal.second - 20)), 1);
    goals.insert(goal);
  }
  EXPECT_EQ(goals.size(), 8u);
}

TEST(PathFindingController, PathStepsAreNeighboursAndTheSameEveryTime) {
  PathFinderFixture fixture;
  fixture.Load(testkit::SyntheticArena::Make(7));
  ASSERT_TRUE(fixture.finder.PathFind(3, 3, 54, 54));
  const auto path = fixture.Path();
  // A different search in between would expose costs or links left over in the nodes from an
  // earlier call.
  ASSERT_TRUE(fixture.finder.PathFind(20, 40, 5, 5));
  ASSERT_TRUE(fixture.finder.PathFind(3, 3, 54, 54));
  EXPECT_EQ(fixture.Path(), path);
  // The path does not hold the start, so path[0] is the first step and removing it makes path[1]
  // the nearest.
  fixture.finder.RemoveNearestPathNode();
  EXPECT_EQ(fixture.finder.GetNearestPathNode()->_x, path[1].first);
  EXPECT_EQ(fixture.finder.GetNearestPathNode()->_y, path[1].second);
}

TEST(PathFindingController, ClearNodeQueryOutsideTheGridIsFalse) {
  PathFinderFixture fixture;
  fixture.Load(PathFinderFixture::OpenGrid());
  EXPECT_FALSE(fixture.finder.GetIsClearNode(-1, 0));
  EXPECT_FALSE(fixture.finder.GetIsClearNode(58, 0));
  EXPECT_FALSE(fixture.finder.GetIsClearNode(0, 58));
  EXPECT_TRUE(fixture.finder.GetIsClearNode(57, 57));
}

// ---- The grid resource -------------------------------------------------------------------

std::string GridText(const std::string& lastToken, const std::string& tail) {
  std::string text;
  // 3363 clear nodes come first, so the token under test lands on the last node, (57, 57).
  for (int i = 0; i < PathGridGeometry::kNodeCount - 1; ++i) text += "1_";
  return text + lastToken + tail;
}

struct TokenCase {
  const char* name;
  std::string text;
  bool lastNodeClear;
};

class GridTokens : public testing::TestWithParam<TokenCase> {};

TEST_P(GridTokens, ReadTheLastNode) {
  PathFinderFixture fixture;
  fixture.finder.LoadGrid(GetParam().text);
  EXPECT_EQ(fixture.finder.GetIsClearNode(57, 57), GetParam().lastNodeClear);
  EXPECT_TRUE(fixture.finder.GetIsClearNode(57, 56));
}

// A node is clear only if its token is exactly 1 after one trailing line break has been removed. A
// space or a second line break makes it blocked, and tokens past the last node have no effect.
INSTANTIATE_TEST_SUITE_P(Tokens, GridTokens,
                         testing::Values(TokenCase{"Plain", GridText("1", ""), true},
                                         TokenCase{"ToolLineBreak", GridText("1", "\r\n"), true},
                                         TokenCase{"UnixLineBreak", GridText("1", "\n"), true},
                                         TokenCase{"FinalSeparator", GridText("1", "_\n"), true},
                                         TokenCase{"ExtraTokensIgnored", GridText("1", "_0_0_x"), true},
                                         TokenCase{"Zero", GridText("0", "\r\n"), false},
                                         TokenCase{"OneThenSpace", GridText("1 ", ""), false},
                                         TokenCase{"SpaceThenOne", GridText(" 1", ""), false},
                                         TokenCase{"TwoBreaks", GridText("1", "\n\n"), false}),
                         [](const testing::TestParamInfo<TokenCase>& info) {
                           return std::string(info.param.name);
                         });

// A missing, short or unreadable grid blocks every node, so no search ever succeeds.
struct BadGridCase {
  const char* name;
  std::optional<std::string> fileBytes;  // nullopt: no file
  const char* error;
};

class BadGrid : public testing::TestWithParam<BadGridCase> {};

TEST_P(BadGrid, BlocksEveryNodeWithAnErrorLine) {
  const auto root = std::filesystem::path(testing::TempDir()) / ("grid_" + std::string(GetParam().name));
  // Temporary folders can outlive a run, and the case without a file needs a folder that holds
  // none.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "PathData");
  if (GetParam().fileBytes)
    std::ofstream(root / "PathData/CrownMap.txt", std::ios::binary) << *GetParam().fileBytes;
  const auto previousRoot = engine::Resources::ContentRoot();
  engine::Resources::SetContentRoot(root);

  testkit::SimulatedWorld world;
  auto* finder = world.World().CreateGameObject("Tank")->AddComponent<PathFindingController>();
  engine::LogCapture log;
  // The grid is loaded by the end of the first frame, so the root can be put back right after it.
  world.Step();
  engine::Resources::SetContentRoot(previousRoot);

  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().error));
  int clear = 0;
  for (int x = 0; x < 58; ++x) {
    for (int y = 0; y < 58; ++y) clear += finder->GetIsClearNode(x, y);
  }
  EXPECT_EQ(clear, 0);
  EXPECT_FALSE(finder->PathFind(3, 3, 40, 40));
  EXPECT_FALSE(finder->PathFind(0, 0, 1, 0));
  EXPECT_EQ(finder->GetNearestPathNode(), nullptr);
}

// The length is passed with the byte strings because some contain zero bytes, at which a plain
// literal would end. Content that reads as text but has too few tokens gets a different error from
// content that cannot be read as text; 3364 is the 58 * 58 nodes needed.
INSTANTIATE_TEST_SUITE_P(
    Resources, BadGrid,
    testing::Values(
        BadGridCase{"Missing", std::nullopt, "is missing or not text"},
        BadGridCase{"Short", testkit::SyntheticArena::ToUtf16File("1_1_1_0_1\r\n"), "holds fewer than 3364"},
        BadGridCase{"Empty", std::string(), "holds fewer than 3364"},
        BadGridCase{"OddUtf16", std::string("\xFF\xFE\x31", 3), "is missing or not text"},
        BadGridCase{"LoneSurrogate", std::string("\xFF\xFE\x00\xD8\x31\x00", 6), "is missing or not text"},
        BadGridCase{"Binary", std::string("\x00\x01\x02\xFE\xFF\x7F", 6), "holds fewer than 3364"}),
    [](const testing::TestParamInfo<BadGridCase>& info) { return std::string(info.param.name); });

TEST(PathFindingController, LoadsTheToolsUtf16FileBeforeTheFirstFrame) {
  const auto walkable = testkit::SyntheticArena::Make(3);
  const auto root = std::filesystem::path(testing::TempDir()) / "grid_tool_file";
  std::filesystem::create_directories(root / "PathData");
  // The stream is a temporary, so the file is closed and complete at the end of this statement,
  // before the finder reads it.
  std::ofstream(root / "PathData/CrownMap.txt", std::ios::binary)
      << testkit::SyntheticArena::ToUtf16File(testkit::SyntheticArena::ToText(walkable));
  const auto previousRoot = engine::Resources::ContentRoot();
  engine::Resources::SetContentRoot(root);
  testkit::SimulatedWorld world;
  auto* finder = world.World().CreateGameObject("Tank")->AddComponent<PathFindingController>();
  world.Step();
  engine::Resources::SetContentRoot(previousRoot);
  for (int x = 0; x < 58; ++x) {
    for (int y = 0; y < 58; ++y)
      ASSERT_EQ(finder->GetIsClearNode(x, y), walkable[PathGridGeometry::Index(x, y)]);
  }
}

}  // namespace
