#pragma once

#include <functional>

// A callback without arguments or result; an empty one is skipped by whoever holds it.
using Action = std::function<void()>;
