/*
 * Checks static variables that hold a separate value for each world. Reads and writes go to the
 * copy of the current world, so the tests switch copies by opening a scope on one world or
 * another.
 */
#include "engine/core/WorldLocal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

struct Statics {
  // Each world's copy starts at 3; the two below start empty.
  static inline WorldLocal<int> _count = 3;
  static inline WorldLocal<std::string> _name;
  static inline WorldLocal<std::vector<int>> _list;
};

TEST(WorldLocalTest, EachWorldStartsFromTheInitialValueAndKeepsItsOwn) {
  World first;
  World second;
  {
    World::CurrentScope scope(first);
    Statics::_count = 10;
    Statics::_name = "first";
    Statics::_list->push_back(1);
  }
  {
    World::CurrentScope scope(second);
    EXPECT_EQ(Statics::_count, 3);
    EXPECT_EQ(Statics::_name, "");
    EXPECT_TRUE(Statics::_list->empty());
    ++Statics::_count;
    Statics::_count += 2;
  }
  World::CurrentScope scope(first);
  EXPECT_EQ(Statics::_count, 10);
  EXPECT_EQ(Statics::_name, "first");
  ASSERT_EQ(Statics::_list->size(), 1u);
  EXPECT_EQ(Statics::_list[0], 1);
  {
    World::CurrentScope back(second);
    // 3 + 1 + 2 from the earlier scope, untouched by the 10 set in the first world.
    EXPECT_EQ(Statics::_count, 6);
  }
}

TEST(WorldLocalTest, BracedListsAssignTheValue) {
  World world;
  Statics::_list = {4, 5, 6};
  EXPECT_EQ(Statics::_list, (std::vector<int>{4, 5, 6}));
  Statics::_list = {};
  EXPECT_TRUE(Statics::_list->empty());
  Statics::_name = "kept";
  // Empty braces assign a plain int zero; they do not bring back the initial value 3.
  Statics::_count = {};
  EXPECT_EQ(Statics::_count, 0);
  EXPECT_EQ(Statics::_name, "kept");
}

TEST(WorldLocalTest, ANewWorldNeverSeesTheValuesOfAnEndedOne) {
  {
    World ended;
    Statics::_name = "left behind";
  }
  // This world may well sit at the same stack address as the ended one, so an address alone cannot
  // tell their values apart.
  World fresh;
  EXPECT_EQ(Statics::_name, "");
}

}  // namespace
}  // namespace engine
