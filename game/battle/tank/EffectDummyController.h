#pragma once

#include "engine/core/Component.h"

// A marker templates may carry; it does nothing.
class EffectDummyController : public engine::Component {};
