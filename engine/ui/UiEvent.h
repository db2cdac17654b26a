#pragma once

#include "engine/core/Event.h"

namespace engine {

// The listener list of a widget event (a button's click, a toggle's change).
template <class... Args>
using UiEvent = Event<Args...>;

}  // namespace engine
