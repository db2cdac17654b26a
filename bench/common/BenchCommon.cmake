# Code several benchmarks share. Each bench that needs it includes this file, so the library is
# there whichever bench folders VORRAK_ONLY selects; the folder has no CMakeLists.txt of its own.
find_package(OpenSSL 3 REQUIRED)
if(NOT TARGET bench_common)
  vorrak_library(bench_common SOURCES ${CMAKE_CURRENT_LIST_DIR}/EvpBaseline.cpp DEPS OpenSSL::Crypto)
endif()
