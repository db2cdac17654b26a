#pragma once

#include "engine/core/Event.h"

namespace platform::services {

// The listener list of a service event (an ad loaded, a push token arrived).
template <class... Args>
using ServiceEvent = engine::Event<Args...>;

}  // namespace platform::services
