#pragma once

#include <span>
#include <utility>

// The game's list sort: a quicksort on the middle element that is not stable. Lists whose order
// decides behaviour (the bots' open list, ranked lists) must be sorted by exactly this procedure.
// The two halves left after a partition are disjoint, so sorting the smaller one first and looping
// on the larger one gives the same order with a stack depth of at most log2(n).
template <class T, class Less>
void QuickSort(std::span<T> items, Less less) {
  int lo0 = 0;
  int hi0 = static_cast<int>(items.size()) - 1;
  while (lo0 < hi0) {
    int lo = lo0;
    int hi = hi0;
    const T pivot = items[lo0 + (hi0 - lo0) / 2];
    while (true) {
      while (lo < hi0 && less(items[lo], pivot)) ++lo;
      while (hi > lo0 && less(pivot, items[hi])) --hi;
      if (lo > hi) break;
      std::swap(items[lo], items[hi]);
      ++lo;
      --hi;
    }
    const bool leftSmaller = hi - lo0 < hi0 - lo;
    if (leftSmaller) {
      if (lo0 < hi) QuickSort(items.subspan(lo0, hi - lo0 + 1), less);
      lo0 = lo;
    } else {
      if (lo < hi0) QuickSort(items.subspan(lo, hi0 - lo + 1), less);
      hi0 = hi;
    }
  }
}
