#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/http/HttpClient.h"

namespace platform::http {

// Pumps like the frame loop until `done` holds; bounded, so a broken client fails instead of hanging.
inline bool PumpUntil(HttpClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    client.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Pumps for a while whatever happens (to show that something does not happen).
inline void PumpFor(HttpClient& client, std::chrono::milliseconds duration) {
  PumpUntil(
      client, [] { return false; }, duration);
}

}  // namespace platform::http
