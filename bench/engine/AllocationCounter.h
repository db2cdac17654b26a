#pragma once

#include <cstdint>

// Counts the heap allocations of the whole program: this program replaces the global operator new.
class AllocationCounter {
 public:
  static uint64_t Count();
};
