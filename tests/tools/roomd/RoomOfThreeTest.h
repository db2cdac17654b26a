#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/testkit/room/RoomTestBed.h"

namespace roomdtest {

// A fixture with one room of three connected members; a created it.
class RoomOfThreeTest : public testing::Test {
 protected:
  void SetUp() override {
    members = bed.MakeRoom(3, "r");
    a = members[0];
    b = members[1];
    c = members[2];
  }

  testkit::room::RoomTestBed bed;
  std::vector<testkit::room::RoomTestClient*> members;
  testkit::room::RoomTestClient* a = nullptr;  // master, actor 1
  testkit::room::RoomTestClient* b = nullptr;  // actor 2
  testkit::room::RoomTestClient* c = nullptr;  // actor 3
};

}  // namespace roomdtest
