#pragma once

#include <cstdint>

#include "game/data/WebProtocolModel.h"

// The user's tutorial progress.
class UserTutorial : public WebProtocolModel {
 public:
  explicit UserTutorial(const Json& object);

  int32_t tutorial_step = 0;  // 0: the tutorial has not been played
};
