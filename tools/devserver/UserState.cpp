/*
 * Adds in 64 bits, so 2147483647 plus 1 clamps to 2147483647 instead of overflowing.
 */
#include "tools/devserver/UserState.h"

#include <algorithm>
#include <limits>

namespace devserver {

void AddClamped(int& value, int64_t amount) {
  const int64_t sum = int64_t{value} + amount;
  value = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace devserver
