/*
 * Reads the system clock and cuts it to whole seconds.
 */
#include "tools/devserver/Clock.h"

#include <chrono>

namespace devserver {

int64_t SystemClock::Now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace devserver
