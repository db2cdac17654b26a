#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/game/match/PathFinderFixture.h"
#include "tests/testkit/path/ReferencePathFinder.h"

namespace {

using Node = PathFinderFixture::Node;

std::vector<std::string> InfoLines(const engine::LogCapture& log) {
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) lines.push_back(line.message);
  return lines;
}

// A path runs from a neighbour of the start to the goal over walkable nodes, one step at a time,
// and no diagonal step passes a blocked node at its side.
void ExpectWalkable(const PathGridText::Walkable& walkable, Node start, const std::vector<Node>& path) {
  auto clear = [&](int x, int y) { return walkable[PathGridGeometry::Index(x, y)]; };
  Node from = start;
  for (const Node& to : path) {
    ASSERT_TRUE(clear(to.first, to.second)) << to.first << " " << to.second;
    const int dx = to.first - from.first;
    const int dy = to.second - from.second;
    ASSERT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx || dy));
    if (dx && dy) {
      ASSERT_TRUE(clear(from.first + dx, from.second) && clear(from.first, from.second + dy))
          << "corner cut " << from.first << " " << from.second << " -> " << to.first << " " << to.second;
    }
    from = to;
  }
}

// Both finders answer 2,000 random queries on one arena, blocked goals and indices past the
// border included, with the same result, path, expansion count and log lines.
class ShippedEqualsReference : public testing::TestWithParam<uint32_t> {};

TEST_P(ShippedEqualsReference, OnRandomQueries) {
  const auto walkable = testkit::SyntheticArena::Make(GetParam());
  PathFinderFixture fixture;
  fixture.Load(walkable);
  testkit::ReferencePathFinder reference(walkable);
  std::mt19937 draws(1234 + GetParam());
  auto draw = [&] { return static_cast<int>(draws() % 62) - 2; };
  int found = 0, unreachable = 0, blockedGoals = 0;
  for (int query = 0; query < 2000; ++query) {
    const int sx = draw(), sy = draw(), ex = draw(), ey = draw();
    blockedGoals += !fixture.finder.GetIsClearNode(std::clamp(ex, 0, 57), std::clamp(ey, 0, 57));

    engine::Random::InitState(static_cast<uint32_t>(query));
    engine::LogCapture referenceLog;
    const bool expected = reference.PathFind(sx, sy, ex, ey);
    const auto expectedLines = InfoLines(referenceLog);
    referenceLog.Clear();

    engine::Random::InitState(static_cast<uint32_t>(query));
    engine::LogCapture shippedLog;
    const bool result = fixture.finder.PathFind(sx, sy, ex, ey);

    ASSERT_EQ(result, expected) << "query " << query;
    ASSERT_EQ(fixture.Path(), reference.Path()) << "query " << query;
    ASSERT_EQ(InfoLines(shippedLog), expectedLines) << "query " << query;
    if (result || !expectedLines.empty()) {
      ASSERT_EQ(fixture.finder.CallCount(), reference.CallCount()) << "query " << query;
    }
    if (result) ExpectWalkable(walkable, {std::clamp(sx, 0, 57), std::clamp(sy, 0, 57)}, fixture.Path());
    found += result;
    unreachable += !expectedLines.empty();
  }
  // The arena gives every kind of query a fair share.
  EXPECT_GT(found, 1000);
  EXPECT_GT(unreachable, 20);
  EXPECT_GT(blockedGoals, 200);
}

INSTANTIATE_TEST_SUITE_P(Arenas, ShippedEqualsReference, testing::Values(1u, 2u, 3u));

}  // namespace
