# The reference path search and the synthetic arena grids, shared by the path tests and the path
# bench. Each includes this file, so the library is there whichever folders VORRAK_ONLY selects.
if(NOT TARGET testkit_path)
  vorrak_library(testkit_path
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReferencePathFinder.cpp ${CMAKE_CURRENT_LIST_DIR}/SyntheticArena.cpp
    DEPS game_match engine_core)
endif()
